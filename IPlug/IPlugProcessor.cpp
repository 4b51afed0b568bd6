/*
 * Parses the channel-configuration text into IOConfig pairs and bridges the host's float channels
 * to the 64-bit block routine. ConvertInputs widens host input into owned buffers or points a
 * channel at silence. DispatchAudioBlock runs ProcessAudioBlock on the stored pointers, and
 * ConvertOutputs narrows the results back to float. EnsureBlockSize must already have grown the
 * buffers to at least the block's frame count, because both conversions touch frames samples per
 * channel without checking the buffer size.
 */
#include "IPlug/IPlugProcessor.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

namespace iplug
{

IPlugProcessor::IPlugProcessor(const PluginConfigRecord& config)
    : ioConfigs(ParseChannelIO(config.channelIO)), latencySamples(config.latencySamples),
      midiIn(config.midiIn), midiOut(config.midiOut), mpe(config.mpe)
{
  // Both maxima start at 0, so if nothing parses they stay 0.
  for (const IOConfig& io : ioConfigs)
  {
    maxInputs = std::max(maxInputs, io.nIn);
    maxOutputs = std::max(maxOutputs, io.nOut);
  }
  // Allocates 512-frame buffers and sets outputPointers, so the output side has valid targets
  // before any larger block arrives.
  EnsureBlockSize(kInitialBlockSize);
}

IPlugProcessor::~IPlugProcessor() = default;

void IPlugProcessor::ProcessAudioBlock(double** inputs, double** outputs, int frames)
{
  // Always copies kMaxChannels pointers whatever configuration is active; a negative frame count
  // copies nothing.
  for (int ch = 0; ch < kMaxChannels; ++ch)
    std::copy(inputs[ch], inputs[ch] + std::max(frames, 0), outputs[ch]);
}

bool IPlugProcessor::LegalIO(int nIn, int nOut) const
{
  return std::find(ioConfigs.begin(), ioConfigs.end(), IOConfig{nIn, nOut}) != ioConfigs.end();
}

std::vector<IOConfig> IPlugProcessor::ParseChannelIO(const char* text)
{
  std::vector<IOConfig> configs;
  std::istringstream words(text ? text : "");
  std::string word;
  while (words >> word)
  {
    IOConfig io{};
    char tail = 0;
    // The %c catches trailing text: "2-2" fills two fields and is kept, while "2-2x" fills three
    // and is dropped, as are negative counts.
    if (std::sscanf(word.c_str(), "%d-%d%c", &io.nIn, &io.nOut, &tail) == 2 && io.nIn >= 0 &&
        io.nOut >= 0)
      configs.push_back(io);
  }
  return configs;
}

bool IPlugProcessor::EnsureBlockSize(int frames)
{
  // Buffers never shrink; a request no larger than the current size leaves them and their contents
  // as they are.
  if (frames <= blockSize)
    return false;
  const auto size = static_cast<std::size_t>(frames);
  for (int ch = 0; ch < kMaxChannels; ++ch)
  {
    inputBuffers[ch].assign(size, 0.0);
    outputBuffers[ch].assign(size, 0.0);
    // assign may reallocate, so the output pointers are refreshed here; the input pointers are set
    // again on each ConvertInputs.
    outputPointers[ch] = outputBuffers[ch].data();
  }
  silence.assign(size, 0.0);
  blockSize = frames;
  return true;
}

void IPlugProcessor::ConvertInputs(const float* const* inputs, int numInputChannels, int frames)
{
  for (int ch = 0; ch < kMaxChannels; ++ch)
  {
    const float* source = (inputs && ch < numInputChannels) ? inputs[ch] : nullptr;
    if (!source)
    {
      // Every missing channel shares this one zeroed buffer.
      inputPointers[ch] = silence.data();
      continue;
    }
    double* destination = inputBuffers[ch].data();
    for (int i = 0; i < frames; ++i)
      destination[i] = source[i];
    inputPointers[ch] = destination;
  }
}

void IPlugProcessor::ConvertOutputs(float* const* outputs, int numOutputChannels, int frames) const
{
  if (!outputs)
    return;
  for (int ch = 0; ch < numOutputChannels; ++ch)
  {
    float* destination = outputs[ch];
    if (!destination)
      continue;
    if (ch >= kMaxChannels)
    {
      std::fill(destination, destination + frames, 0.0f);
      continue;
    }
    const double* source = outputPointers[ch];
    for (int i = 0; i < frames; ++i)
      destination[i] = static_cast<float>(source[i]);
  }
}

} // namespace iplug
