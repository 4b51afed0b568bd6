/*
 * Gives tests an editor delegate that turns each host notification and each resize request from
 * the UI into one line of an ordered log. A test can then compare the exact sequence and clear it
 * between steps. Resize requests are logged and still handled by the base delegate.
 */
#pragma once

// An editor delegate that records what the editor tells it, with twelve plain parameters.
#include <string>
#include <vector>

#include "IGraphics/IGraphicsEditorDelegate.h"

namespace editor_test
{
class TestDelegate : public iplug::igraphics::IGEditorDelegate
{
public:
  TestDelegate() : IGEditorDelegate(12) {}

  void InformHostOfParameterChange(int paramIdx, double normalizedValue) override
  {
    // std::to_string prints a double with six decimals, so parameter 3 at 0.5 is logged as "change
    // 3 0.5000000" with six places, that is "change 3 0.500000".
    log.push_back("change " + std::to_string(paramIdx) + " " + std::to_string(normalizedValue));
  }
  void BeginInformHostOfParamChangeFromUI(int paramIdx) override
  {
    log.push_back("begin " + std::to_string(paramIdx));
  }
  void EndInformHostOfParamChangeFromUI(int paramIdx) override
  {
    log.push_back("end " + std::to_string(paramIdx));
  }
  bool EditorResizeFromUI(int viewWidth, int viewHeight, bool needsPlatformResize) override
  {
    log.push_back("resize " + std::to_string(viewWidth) + " " + std::to_string(viewHeight));
    // The request is logged first and then passed on, and the base delegate's result is returned,
    // so the editor's own resize handling still runs.
    return IGEditorDelegate::EditorResizeFromUI(viewWidth, viewHeight, needsPlatformResize);
  }

  const std::vector<std::string>& Log() const { return log; }
  // Empties the log, so that later checks see only what happened after this call.
  void Clear() { log.clear(); }

private:
  std::vector<std::string> log;
};
} // namespace editor_test
