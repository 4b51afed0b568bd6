#include "plugin/jask.h"

#include "dsp/param_index.h"
#include "plugin/editor_hooks.h"
#include "plugin/parameters.h"
#include "plugin/plugin_config.h"

// The configuration record is a temporary of this frame, read by the base constructor only.
// The engine's members then construct in their declared order: reverb cores, pre-delays, biquads.
Jask::Jask(const iplug::InstanceInfo& info) : iplug::IPlugAAX(info, MakePluginConfig())
{
  DefineParameters(*this);
  // A block processed before any value arrives runs with the defaults.
  for (int paramIdx = 0; paramIdx < kParamCount; ++paramIdx)
    OnParamChange(paramIdx);
  graphicsFactory = [this]() { return CreateEditorGraphics(*this); };
  layoutFunction = [](iplug::igraphics::IGraphics* graphics) { LayoutEditor(graphics); };
}

Jask::~Jask() = default;

void Jask::OnParamChange(int paramIdx)
{
  if (paramIdx < 0 || paramIdx >= kParamCount)
    return;
  engine.cache.Store(paramIdx, ParamAt(paramIdx)->Value());
}

void Jask::ProcessAudioBlock(double** inputs, double** outputs, int frames)
{
  engine.ProcessAudioBlock(inputs, outputs, frames, GetSampleRate());
}

void Jask::OnProcessorReset()
{
  engine.OnProcessorReset();
}
