#pragma once

// What both fuzz targets share: a hosted instance, an editor opened in a parent window of its
// own, and the checks every input must pass. A failed check aborts, which the fuzzer reports
// with the input that caused it.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "IGraphics/IGraphics.h"
#include "editor/editor_geometry.h"
#include "support/host_view.h"
#include "support/hosted_jask.h"
#include "win32/desktop.h"

namespace fuzz_host
{

[[noreturn]] inline void Fail(const char* what, int index = -1, double value = 0.0)
{
  std::fprintf(stderr, "fuzz check failed: %s (index %d, value %.17g)\n", what, index, value);
  std::abort();
}

inline void Check(bool holds, const char* what, int index = -1, double value = 0.0)
{
  if (!holds)
    Fail(what, index, value);
}

// Every parameter finite and within its range, "Bypass" 0 or 1, and what the host was told
// within 0 .. 1.
inline void CheckValues(test_host::HostedJask& host)
{
  for (int i = 0; i < kParamCount; ++i)
  {
    const iplug::IParam& param = *host.plugin->ParamAt(i);
    const double value = param.Value();
    Check(std::isfinite(value), "parameter not finite", i, value);
    Check(value >= param.GetMin() && value <= param.GetMax(), "parameter out of range", i, value);
    double normalized = -1.0;
    Check(host.effect->GetParameterNormalizedValue(test_host::HostedJask::ID(i).c_str(),
                                                   &normalized) == AAX_SUCCESS,
          "host parameter missing", i);
    Check(normalized >= 0.0 && normalized <= 1.0, "host value out of range", i, normalized);
  }
  const double bypass = host.Value(kBypass);
  Check(bypass == 0.0 || bypass == 1.0, "bypass neither 0 nor 1", kBypass, bypass);
}

// One block of the given length through the render callback; every sample must be finite.
inline void RenderChecked(test_host::HostedJask& host, int channels, int frames)
{
  static const std::vector<float> left = test_host::TestSignal(8192, 1);
  static const std::vector<float> right = test_host::TestSignal(8192, 2);
  static std::vector<float> outLeft(8192), outRight(8192);
  if (frames > static_cast<int>(left.size()))
    frames = static_cast<int>(left.size());
  const float* inputs[] = {left.data(), right.data()};
  float* outputs[] = {outLeft.data(), outRight.data()};
  host.Render(inputs, outputs, channels, frames);
  for (int ch = 0; ch < channels; ++ch)
    for (int i = 0; i < frames; ++i)
      Check(std::isfinite(outputs[ch][i]), "output sample not finite", i, outputs[ch][i]);
}

// The editor part a save writes: a size and scale the editor has, or none at all.
inline void CheckEditorPart(const std::vector<std::uint8_t>& saved)
{
  std::int32_t width = 0;
  std::int32_t height = 0;
  float scale = 0.0f;
  std::memcpy(&width, saved.data(), 4);
  std::memcpy(&height, saved.data() + 4, 4);
  std::memcpy(&scale, saved.data() + 8, 4);
  const bool none = width == 0 && height == 0 && scale == 0.0f;
  const bool editor =
      width == kEditorWidth && height == kEditorHeight && scale >= 0.5f && scale <= 2.0f;
  Check(none || editor, "saved editor record", width, scale);
}

// An instance whose editor is open in a host's parent window for as long as it lives.
class HostWithEditor
{
public:
  HostWithEditor()
  {
    Check(host.plugin->OpenEditor(view.Window()) != nullptr, "the editor did not open");
  }
  ~HostWithEditor() { host.plugin->CloseEditor(); }
  HostWithEditor(const HostWithEditor&) = delete;
  HostWithEditor& operator=(const HostWithEditor&) = delete;

  // The open editor keeps a size and scale the corner handle reaches: the built size, at a
  // draw scale of 0.5 to 2.0.
  void CheckEditor() const
  {
    const iplug::igraphics::IGraphics* ui = host.plugin->GetUI();
    Check(ui != nullptr, "the editor closed");
    Check(ui->Width() == kEditorWidth, "editor width", -1, ui->Width());
    Check(ui->Height() == kEditorHeight, "editor height", -1, ui->Height());
    const float scale = ui->GetDrawScale();
    Check(scale >= 0.5f && scale <= 2.0f, "editor scale", -1, scale);
  }

  test_host::HostView view;
  test_host::HostedJask host{48000.0f};
};

} // namespace fuzz_host
