#include "host/render_job.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace jaskhost
{

void AudioStats::Add(const float* values, long long count)
{
  for (long long i = 0; i < count; ++i)
  {
    const double value = values[i];
    peak = std::max(peak, std::fabs(value));
    sumSquares += value * value;
  }
  samples += count;
}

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

RenderSummary RenderFrames(PluginInstance& instance, const RenderPlan& plan,
                           const FrameSource& source, const FrameSink& sink, ProgressBar* progress)
{
  const int channels = instance.Channels();
  const auto block = static_cast<std::size_t>(plan.blockSize);
  std::vector<float> interleavedIn(block * static_cast<std::size_t>(channels));
  std::vector<float> interleavedOut(interleavedIn.size());
  std::vector<std::vector<float>> inputs(static_cast<std::size_t>(channels),
                                         std::vector<float>(block));
  std::vector<std::vector<float>> outputs(static_cast<std::size_t>(channels),
                                          std::vector<float>(block));
  std::vector<const float*> inputPointers;
  std::vector<float*> outputPointers;
  for (int ch = 0; ch < channels; ++ch)
  {
    inputPointers.push_back(inputs[static_cast<std::size_t>(ch)].data());
    outputPointers.push_back(outputs[static_cast<std::size_t>(ch)].data());
  }

  RenderSummary summary;
  const long long total = plan.inputFrames + plan.tailFrames;
  bool sourceDone = false;
  long long tailLeft = plan.tailFrames;
  for (;;)
  {
    long long frames = 0;
    if (!sourceDone)
    {
      frames = source(interleavedIn.data(), plan.blockSize);
      if (frames < plan.blockSize)
        sourceDone = true;
      summary.input.Add(interleavedIn.data(), frames * channels);
      summary.inputFrames += frames;
    }
    if (frames == 0)
    {
      if (tailLeft == 0)
        break;
      frames = std::min<long long>(tailLeft, plan.blockSize);
      tailLeft -= frames;
      std::fill(interleavedIn.begin(), interleavedIn.end(), 0.0f);
    }

    const double place = plan.inputFrames > 1 ? static_cast<double>(summary.outputFrames) /
                                                    static_cast<double>(plan.inputFrames - 1)
                                              : 1.0;
    for (const ParameterSweep& sweep : plan.sweeps)
      sweep.ApplyAt(instance, place);

    for (long long i = 0; i < frames; ++i)
      for (int ch = 0; ch < channels; ++ch)
        inputs[static_cast<std::size_t>(ch)][static_cast<std::size_t>(i)] =
            interleavedIn[static_cast<std::size_t>(i * channels + ch)];
    instance.Render(inputPointers.data(), outputPointers.data(), static_cast<int>(frames));
    for (long long i = 0; i < frames; ++i)
      for (int ch = 0; ch < channels; ++ch)
        interleavedOut[static_cast<std::size_t>(i * channels + ch)] =
            outputs[static_cast<std::size_t>(ch)][static_cast<std::size_t>(i)];

    summary.output.Add(interleavedOut.data(), frames * channels);
    summary.outputFrames += frames;
    sink(interleavedOut.data(), frames);
    if (progress != nullptr && total > 0)
      progress->Update(static_cast<double>(summary.outputFrames) / static_cast<double>(total));
  }
  if (progress != nullptr)
    progress->Finish();
  return summary;
}

} // namespace jaskhost
