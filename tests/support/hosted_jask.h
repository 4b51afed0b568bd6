/*
 * Holds one effect instance the way a host drives it. The constructor creates it through the
 * registered creation procedure, takes its parameter interface, initialises it with a
 * TestController and then lays out one render context for the mono component and one for the
 * stereo component. Parameters are set by string ID through normalized updates. State passes
 * through chunk records built by MakeChunk and read by ReadChunk. Each block goes to the context
 * whose channel count it matches, and StateBytes and TestSignal build the state bytes and input
 * signals that tests feed in.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "IPlug/IPlugStateChunk.h"
#include "dsp/param_index.h"
#include "plugin/jask.h"
#include "plugin/plugin_config.h"
#include "support/registered_effect.h"
#include "support/test_controller.h"
#include "support/test_noise.h"

namespace test_host
{

using ParamValues = std::array<double, kParamCount>;

// One value per parameter index, in the order that Values reads and StateBytes writes them.
inline constexpr ParamValues kDefaults = {0.0,  0.0,  100.0,   1.0, 0.0, 0.0,
                                          20.0, 20.0, 20000.0, 0.0, 0.0, 1.0};

// One instance as a host holds it: made by the effect's registered creation procedure, reached
// through its interface, initialised with a controller, rendered through the render callback of
// the mono or the stereo component, released at the end.
class HostedJask
{
public:
  explicit HostedJask(float sampleRate = 44100.0f) : controller(sampleRate)
  {
    IACFUnknown* created = CreateRegisteredInstance();
    // A null instance stops here, before any interface call is made on it.
    if (created == nullptr)
      throw std::runtime_error("the creation procedure gave no instance");
    void* found = nullptr;
    created->QueryInterface(IID_IAAXEffectParametersV4, &found);
    effect = static_cast<AAX_IACFEffectParameters_V4*>(found);
    // This is null when the instance is not a Jask, and Value and Values reach the parameters
    // through it.
    plugin = dynamic_cast<Jask*>(effect);
    // The result is kept rather than checked, so tests can assert on it. The contexts are made
    // only after this, because laying them out has the effect reset its private data.
    initResult = effect->Initialize(controller.Unknown());
    mono = std::make_unique<RenderContext>(RegisteredComponent(1), *effect);
    stereo = std::make_unique<RenderContext>(RegisteredComponent(2), *effect);
  }
  ~HostedJask()
  {
    effect->Uninitialize();
    effect->Release();
  }
  HostedJask(const HostedJask&) = delete;
  HostedJask& operator=(const HostedJask&) = delete;

  // Parameter IDs are the index plus one, as decimal text: index 0 gives "1" and index 11 gives
  // "12".
  static std::string ID(int paramIdx) { return std::to_string(paramIdx + 1); }

  AAX_Result Automate(int paramIdx, double normalized)
  {
    return effect->UpdateParameterNormalizedValue(ID(paramIdx).c_str(), normalized,
                                                  AAX_eUpdateSource_Parameter);
  }
  void SetMasterBypass(bool on)
  {
    effect->UpdateParameterNormalizedValue(cDefaultMasterBypassID, on ? 1.0 : 0.0,
                                           AAX_eUpdateSource_Parameter);
  }
  double Value(int paramIdx) const { return plugin->ParamAt(paramIdx)->Value(); }
  ParamValues Values() const
  {
    ParamValues values{};
    for (int i = 0; i < kParamCount; ++i)
      values[static_cast<std::size_t>(i)] = Value(i);
    return values;
  }

  std::vector<std::uint8_t> Save() const { return ReadChunk(*effect, kUniqueId); }
  // The chunk ID defaults to the effect's own; another ID offers the effect a chunk it did not
  // write.
  AAX_Result Restore(const std::vector<std::uint8_t>& data, AAX_CTypeID chunkID = kUniqueId)
  {
    const ChunkRecord chunk = MakeChunk(chunkID, data);
    return effect->SetChunk(chunkID, chunk.get());
  }
  bool Matches(const std::vector<std::uint8_t>& data, AAX_CTypeID chunkID = kUniqueId) const
  {
    const ChunkRecord chunk = MakeChunk(chunkID, data);
    // This starts at zero, so a compare that writes nothing counts as no match.
    AAX_CBoolean equal = 0;
    effect->CompareActiveChunk(chunk.get(), &equal);
    return equal != 0;
  }
  std::int32_t Changes() const
  {
    // The value stays -1 when the effect does not write a count.
    std::int32_t changes = -1;
    effect->GetNumberOfChanges(&changes);
    return changes;
  }

  // One block through the render callback; an empty right channel renders the mono component.
  void Render(const std::vector<float>& left, const std::vector<float>& right,
              std::vector<float>& outLeft, std::vector<float>& outRight)
  {
    // Each output is sized to its input, so a mono call leaves outRight empty and only channel 0
    // is rendered.
    outLeft.assign(left.size(), 0.0f);
    outRight.assign(right.size(), 0.0f);
    const float* inputs[] = {left.data(), right.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    // The frame count comes from the left channel, so a non-empty right channel must hold at least
    // as many samples.
    Render(inputs, outputs, right.empty() ? 1 : 2, static_cast<int>(left.size()));
  }
  // The same with the caller's buffers, which must hold at least frames samples each.
  void Render(const float* const* inputs, float* const* outputs, int channels, int frames)
  {
    (channels == 1 ? *mono : *stereo).Render(inputs, outputs, channels, frames);
  }

  TestController controller;
  AAX_IACFEffectParameters_V4* effect = nullptr;
  Jask* plugin = nullptr;
  AAX_Result initResult = AAX_ERROR_NOT_INITIALIZED;

private:
  std::unique_ptr<RenderContext> mono;
  std::unique_ptr<RenderContext> stereo;
};

// A complete state's bytes, as the plug-in would write them.
inline std::vector<std::uint8_t> StateBytes(int width, int height, float scale,
                                            const ParamValues& values)
{
  iplug::StateChunk chunk;
  // The layout is width and height as 32-bit integers, then scale as a float, then every value as
  // a double in index order.
  chunk.Put(static_cast<std::int32_t>(width));
  chunk.Put(static_cast<std::int32_t>(height));
  chunk.Put(scale);
  for (const double value : values)
    chunk.Put(value);
  return std::vector<std::uint8_t>(chunk.GetData(), chunk.GetData() + chunk.Size());
}

// Deterministic noise within -0.5 .. 0.5.
inline std::vector<float> TestSignal(int frames, unsigned seed)
{
  TestNoise noise(seed);
  std::vector<float> samples(static_cast<std::size_t>(frames));
  for (auto& sample : samples)
    sample = 0.5f * noise.Next();
  return samples;
}

} // namespace test_host
