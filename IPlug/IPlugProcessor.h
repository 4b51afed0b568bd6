#pragma once

#include <vector>

#include "IPlug/IPlugConfig.h"

namespace iplug
{

// One channel configuration: so many inputs to so many outputs.
struct IOConfig
{
  int nIn;
  int nOut;
  friend bool operator==(const IOConfig&, const IOConfig&) = default;
};

// The audio side of a plug-in: sample rate, channel configurations, and the 64-bit channel
// buffers that the block routine works on, two inputs and two outputs.
class IPlugProcessor
{
public:
  static constexpr int kMaxChannels = 2;
  static constexpr int kInitialBlockSize = 512;

  explicit IPlugProcessor(const PluginConfigRecord& config);
  virtual ~IPlugProcessor();

  IPlugProcessor(const IPlugProcessor&) = delete;
  IPlugProcessor& operator=(const IPlugProcessor&) = delete;

  // Both channels of inputs and outputs hold frames samples. The default copies in to out.
  virtual void ProcessAudioBlock(double** inputs, double** outputs, int frames);
  // Returns the processing state to silence.
  virtual void OnProcessorReset() {}

  double GetSampleRate() const { return sampleRate; }
  int GetBlockSize() const { return blockSize; }
  int GetLatency() const { return latencySamples; }
  bool DoesMidiIn() const { return midiIn; }
  bool DoesMidiOut() const { return midiOut; }
  bool DoesMPE() const { return mpe; }

  const std::vector<IOConfig>& GetIOConfigs() const { return ioConfigs; }
  int MaxNChannels(bool input) const { return input ? maxInputs : maxOutputs; }
  bool LegalIO(int nIn, int nOut) const;
  // "1-1 2-2" gives {1, 1} and {2, 2}; a configuration that does not parse is left out.
  static std::vector<IOConfig> ParseChannelIO(const char* text);

protected:
  void SetSampleRate(double rate) { sampleRate = rate; }

  // Enlarges and zeroes the buffers for a longer block; true when it did.
  bool EnsureBlockSize(int frames);
  // Host channels beyond the ones given, and null ones, read as the silent buffer, which
  // nothing writes.
  void ConvertInputs(const float* const* inputs, int numInputChannels, int frames);
  void DispatchAudioBlock(int frames) { ProcessAudioBlock(inputPointers, outputPointers, frames); }
  // Host channels beyond kMaxChannels get silence.
  void ConvertOutputs(float* const* outputs, int numOutputChannels, int frames) const;

  double sampleRate = 44100.0;

private:
  std::vector<IOConfig> ioConfigs;
  int maxInputs = 0;
  int maxOutputs = 0;
  int latencySamples;
  bool midiIn;
  bool midiOut;
  bool mpe;
  int blockSize = 0;
  std::vector<double> inputBuffers[kMaxChannels];
  std::vector<double> outputBuffers[kMaxChannels];
  std::vector<double> silence;
  double* inputPointers[kMaxChannels] = {};
  double* outputPointers[kMaxChannels] = {};
};

} // namespace iplug
