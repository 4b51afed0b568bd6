#include "host/render_job.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace jaskhost
{

double AudioStats::Rms() const
{
  return samples > 0 ? std::sqrt(sumSquares / static_cast<double>(samples)) : 0.0;
}

ProgressBar::ProgressBar(std::ostream& out, bool enabled)
    : mOut(out), mEnabled(enabled), mStart(std::chrono::steady_clock::now())
{
}

void ProgressBar::Update(double fraction)
{
  if (!mEnabled || std::chrono::steady_clock::now() - mStart < std::chrono::seconds(1))
    return;
  constexpr int kWidth = 40;
  const int filled = static_cast<int>(std::clamp(fraction, 0.0, 1.0) * kWidth);
  if (filled == mLastWidth)
    return;
  mLastWidth = filled;
  mShown = true;
  mOut << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
       << std::string(static_cast<std::size_t>(kWidth - filled), ' ') << "] "
       << static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 100) << "%" << std::flush;
}

void ProgressBar::Finish()
{
  if (mShown)
    mOut << "\r" << std::string(50, ' ') << "\r" << std::flush;
}

namespace
{

// Frames the source and the sink move at a time, rounded to whole blocks.
constexpr long long kPieceFrames = 32768;

// Interleaved samples into one buffer per channel, measured on the way when asked.
void Deinterleave(const float* interleaved, long long frames, int channels,
                  std::vector<std::vector<float>>& planar, bool measure, AudioStats& stats)
{
  for (int ch = 0; ch < channels; ++ch)
  {
    float* to = planar[static_cast<std::size_t>(ch)].data();
    const float* from = interleaved + ch;
    for (long long i = 0; i < frames; ++i)
      to[i] = from[i * channels];
  }
  if (measure)
    for (long long i = 0; i < frames * channels; ++i)
    {
      const double value = interleaved[i];
      stats.peak = std::max(stats.peak, std::fabs(value));
      stats.sumSquares += value * value;
    }
  stats.samples += frames * channels;
}

// One buffer per channel into interleaved samples, keeping the peak and counting the samples
// beyond full scale on the way.
void Interleave(const std::vector<std::vector<float>>& planar, long long frames, int channels,
                float* interleaved, bool measure, AudioStats& stats)
{
  float peak = static_cast<float>(stats.peak);
  long long beyond = 0;
  for (int ch = 0; ch < channels; ++ch)
  {
    const float* from = planar[static_cast<std::size_t>(ch)].data();
    float* to = interleaved + ch;
    for (long long i = 0; i < frames; ++i)
    {
      const float value = from[i];
      to[i * channels] = value;
      const float magnitude = std::fabs(value);
      peak = std::max(peak, magnitude);
      beyond += magnitude > 1.0f;
    }
  }
  stats.peak = peak;
  stats.beyondFullScale += beyond;
  if (measure)
    for (long long i = 0; i < frames * channels; ++i)
    {
      const double value = interleaved[i];
      stats.sumSquares += value * value;
    }
  stats.samples += frames * channels;
}

} // namespace

RenderSummary RenderFrames(PluginInstance& instance, const RenderPlan& plan,
                           const FrameSource& source, const FrameSink& sink, ProgressBar* progress)
{
  const int channels = instance.Channels();
  const long long block = plan.blockSize;
  const long long piece = block * std::max(1LL, kPieceFrames / block);
  const auto pieceSamples = static_cast<std::size_t>(piece * channels);
  std::vector<float> interleaved(pieceSamples);
  std::vector<std::vector<float>> inputs(static_cast<std::size_t>(channels),
                                         std::vector<float>(static_cast<std::size_t>(piece)));
  std::vector<std::vector<float>> outputs(inputs);
  std::vector<const float*> inputPointers(static_cast<std::size_t>(channels));
  std::vector<float*> outputPointers(static_cast<std::size_t>(channels));

  RenderSummary summary;
  const long long total = plan.inputFrames + plan.tailFrames;
  bool sourceDone = false;
  bool silenced = false;
  long long tailLeft = plan.tailFrames;
  for (;;)
  {
    long long frames = 0;
    if (!sourceDone)
    {
      frames = source(interleaved.data(), piece);
      sourceDone = frames < piece;
      Deinterleave(interleaved.data(), frames, channels, inputs, plan.measureLevels, summary.input);
      summary.inputFrames += frames;
    }
    if (frames == 0)
    {
      // The tail's blocks start afresh after the file's last, shorter one.
      if (tailLeft == 0)
        break;
      frames = std::min(tailLeft, piece);
      tailLeft -= frames;
      if (!silenced)
        for (std::vector<float>& channel : inputs)
          std::fill(channel.begin(), channel.end(), 0.0f);
      silenced = true;
    }

    for (long long start = 0; start < frames; start += block)
    {
      const long long length = std::min(block, frames - start);
      const double place = plan.inputFrames > 1 ? static_cast<double>(summary.outputFrames) /
                                                      static_cast<double>(plan.inputFrames - 1)
                                                : 1.0;
      for (const ParameterSweep& sweep : plan.sweeps)
        sweep.ApplyAt(instance, place);
      for (std::size_t ch = 0; ch < static_cast<std::size_t>(channels); ++ch)
      {
        inputPointers[ch] = inputs[ch].data() + start;
        outputPointers[ch] = outputs[ch].data() + start;
      }
      instance.Render(inputPointers.data(), outputPointers.data(), static_cast<int>(length));
      summary.outputFrames += length;
    }

    Interleave(outputs, frames, channels, interleaved.data(), plan.measureLevels, summary.output);
    sink(interleaved.data(), frames);
    if (progress != nullptr && total > 0)
      progress->Update(static_cast<double>(summary.outputFrames) / static_cast<double>(total));
  }
  if (progress != nullptr)
    progress->Finish();
  return summary;
}

} // namespace jaskhost
