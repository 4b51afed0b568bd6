/*
 * Defines a probe plug-in with one double (Gain) and one int (Switch) parameter. It overrides the
 * change, processing, reset, editor-send and final-release hooks so that each appends a line to an
 * optional shared log. With no log, nothing is recorded.
 */
#pragma once

#include <string>
#include <vector>

#include "AAX/AAX_SPlugInChunk.h"
#include "IPlug/AAX/IPlugAAX.h"

// A plug-in with two parameters whose calls into the plug-in side are all recorded, in order,
// in one log: the framework's half of the contract seen from the plug-in.
class ProbePlugin final : public iplug::IPlugAAX
{
public:
  static constexpr int kGain = 0;
  static constexpr int kSwitch = 1;
  static constexpr AAX_CTypeID kId = 0x50524F42; // 'PROB'

  static iplug::PluginConfigRecord Config()
  {
    iplug::PluginConfigRecord config{};
    // Only two parameters are configured here; the host sees a third once the master bypass is
    // added during initialisation.
    config.paramCount = 2;
    config.presetCount = 1;
    config.channelIO = "1-1 2-2";
    config.pluginName = "Probe";
    config.productName = "Probe";
    config.makerName = "Tester";
    config.versionCode = 0x10203;
    config.uniqueId = static_cast<int>(kId);
    config.makerId = 0x54455354;
    config.hasEditor = true;
    config.editorWidth = 100;
    config.editorHeight = 50;
    config.minWidth = 200; // given the wrong way round on purpose
    config.maxWidth = 50;
    config.minHeight = 25;
    config.maxHeight = 100;
    config.bundleId = "";
    return config;
  }

  explicit ProbePlugin(std::vector<std::string>* log = nullptr)
      : iplug::IPlugAAX(iplug::InstanceInfo{}, Config()), log(log)
  {
    // Because of the exponent-2 curve, the default 1.0 sits at normalised sqrt(1 / 4) = 0.5.
    ParamAt(kGain)->ConfigureAsDouble("Gain", 1.0, 0.0, 4.0, 0.01, "x", 0, "",
                                      iplug::IParam::ShapePowCurve(2.0));
    ParamAt(kSwitch)->ConfigureAsInt("Switch", 0, 0, 1);
  }
  ~ProbePlugin() override { Log("destroyed"); }

  using iplug::IPlugAAX::OnParamChange;
  void OnParamChange(int paramIdx) override { Log("change " + std::to_string(paramIdx)); }
  void OnParamChange(int paramIdx, iplug::ChangeSource source, int sampleOffset) override
  {
    Log(std::string("source ") + iplug::ChangeSourceName(source));
    // The base class then calls the one-argument overload, so "source …" is always logged before
    // "change …".
    iplug::IPlugAAX::OnParamChange(paramIdx, source, sampleOffset);
  }

  // out0 = 2 * in0 + in1, out1 = in1 - 1: both inputs are visible in the outputs.
  void ProcessAudioBlock(double** inputs, double** outputs, int frames) override
  {
    Log("process " + std::to_string(frames));
    // Keeps a copy of the second input so that tests can see what was passed in, including silence
    // on mono blocks.
    seenSecondInput.assign(inputs[1], inputs[1] + frames);
    for (int i = 0; i < frames; ++i)
    {
      outputs[0][i] = 2.0 * inputs[0][i] + inputs[1][i];
      outputs[1][i] = inputs[1][i] - 1.0;
    }
  }
  void OnProcessorReset() override { Log("reset"); }

  void SendParameterValueFromDelegate(int paramIdx, double value, bool normalized) override
  {
    // std::to_string always prints six decimals, so 1.0 appears as "1.000000".
    Log("send " + std::to_string(paramIdx) + " " + std::to_string(value) +
        (normalized ? " n" : " v"));
  }

  // The last Release calls this before the destructor, so "final release" is logged before
  // "destroyed".
  void FinalRelease() override { Log("final release"); }

  std::vector<double> seenSecondInput;

private:
  void Log(const std::string& entry)
  {
    if (log)
      log->push_back(entry);
  }

  std::vector<std::string>* log;
};
