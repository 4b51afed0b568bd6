/*
 * Runs audio through a plug-in instance and reports on it. RenderFrames pulls interleaved pieces
 * from the source, splits them into one buffer per channel and renders them block by block,
 * applying every sweep before each block. It interleaves the output back for the sink and, when
 * asked, adds each sample to the input's or output's AudioStats. Once the source is exhausted,
 * zeroed input is rendered for the tail. ProgressBar is updated after each piece and redraws only
 * when what it shows changes.
 */
#include "host/render_job.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace jaskhost
{

double AudioStats::Rms() const
{
  // Over every sample measured, all channels together; 0 when there are none, so there is no
  // division by zero.
  return samples > 0 ? std::sqrt(sumSquares / static_cast<double>(samples)) : 0.0;
}

// The one-second wait before anything is drawn counts from here.
ProgressBar::ProgressBar(std::ostream& out, bool enabled, int sampleRate)
    : mOut(out), mEnabled(enabled), mSampleRate(sampleRate),
      mStart(std::chrono::steady_clock::now())
{
}

void ProgressBar::Update(long long frames, long long total)
{
  if (!mEnabled || std::chrono::steady_clock::now() - mStart < std::chrono::seconds(1))
    return;
  if (total < 0)
  {
    // No end to measure against: the audio's seconds, as each one is done.
    const long long seconds = frames / std::max(1, mSampleRate);
    // mLastShown holds seconds in this mode, so the line is redrawn once per second of audio;
    // 96000 frames at 48000 Hz shows 2.
    if (seconds == mLastShown)
      return;
    mLastShown = seconds;
    mShown = true;
    mOut << "\r" << seconds << " s rendered" << std::flush;
    return;
  }
  constexpr int kWidth = 40;
  // A zero total counts as done; 30000 of 120000 frames gives 0.25, which is 10 of 40 marks and
  // 25%.
  const double fraction =
      total > 0 ? std::clamp(static_cast<double>(frames) / static_cast<double>(total), 0.0, 1.0)
                : 1.0;
  const int filled = static_cast<int>(fraction * kWidth);
  if (filled == mLastShown)
    return;
  mLastShown = filled;
  mShown = true;
  mOut << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
       << std::string(static_cast<std::size_t>(kWidth - filled), ' ') << "] "
       << static_cast<int>(fraction * 100) << "%" << std::flush;
}

void ProgressBar::Finish()
{
  // Fifty spaces cover the widest line: "[", 40 marks and "] 100%" make 47 characters.
  if (mShown)
    mOut << "\r" << std::string(50, ' ') << "\r" << std::flush;
}

namespace
{

// Frames the source and the sink move at a time, rounded to whole blocks.
constexpr long long kPieceFrames = 32768;

// Interleaved samples into one buffer per channel; stereo four frames at a time. Shuffles
// move the samples' bits untouched.
void Deinterleave(const float* interleaved, long long frames, int channels,
                  std::vector<std::vector<float>>& planar)
{
  if (channels == 1)
  {
    std::copy(interleaved, interleaved + frames, planar[0].data());
    return;
  }
  if (channels == 2)
  {
    float* left = planar[0].data();
    float* right = planar[1].data();
    long long i = 0;
    // The two loads hold L0 R0 L1 R1 and L2 R2 L3 R3; the shuffles take the even lanes for the
    // left channel and the odd lanes for the right, and the scalar loop handles up to three
    // leftover frames.
    for (; i + 4 <= frames; i += 4)
    {
      const __m128 first = _mm_loadu_ps(interleaved + 2 * i);
      const __m128 second = _mm_loadu_ps(interleaved + 2 * i + 4);
      _mm_storeu_ps(left + i, _mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0)));
      _mm_storeu_ps(right + i, _mm_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1)));
    }
    for (; i < frames; ++i)
    {
      left[i] = interleaved[2 * i];
      right[i] = interleaved[2 * i + 1];
    }
    return;
  }
  for (int ch = 0; ch < channels; ++ch)
    for (long long i = 0; i < frames; ++i)
      planar[static_cast<std::size_t>(ch)][static_cast<std::size_t>(i)] =
          interleaved[i * channels + ch];
}

void Interleave(const std::vector<std::vector<float>>& planar, long long frames, int channels,
                float* interleaved)
{
  if (channels == 1)
  {
    std::copy(planar[0].data(), planar[0].data() + frames, interleaved);
    return;
  }
  if (channels == 2)
  {
    const float* left = planar[0].data();
    const float* right = planar[1].data();
    long long i = 0;
    // unpacklo and unpackhi pair lanes 0-1 and 2-3 of the two channels into L0 R0 L1 R1 and L2 R2
    // L3 R3.
    for (; i + 4 <= frames; i += 4)
    {
      const __m128 l = _mm_loadu_ps(left + i);
      const __m128 r = _mm_loadu_ps(right + i);
      _mm_storeu_ps(interleaved + 2 * i, _mm_unpacklo_ps(l, r));
      _mm_storeu_ps(interleaved + 2 * i + 4, _mm_unpackhi_ps(l, r));
    }
    for (; i < frames; ++i)
    {
      interleaved[2 * i] = left[i];
      interleaved[2 * i + 1] = right[i];
    }
    return;
  }
  for (int ch = 0; ch < channels; ++ch)
    for (long long i = 0; i < frames; ++i)
      interleaved[i * channels + ch] =
          planar[static_cast<std::size_t>(ch)][static_cast<std::size_t>(i)];
}

void Measure(const float* interleaved, long long samples, AudioStats& stats)
{
  for (long long i = 0; i < samples; ++i)
  {
    const double value = interleaved[i];
    // The peak is of absolute values, the squares add up in double, and the count is of samples,
    // not frames.
    stats.peak = std::max(stats.peak, std::fabs(value));
    stats.sumSquares += value * value;
  }
  stats.samples += samples;
}

} // namespace

RenderSummary RenderFrames(PluginInstance& instance, const RenderPlan& plan,
                           const FrameSource& source, const FrameSink& sink, ProgressBar* progress)
{
  const int channels = instance.Channels();
  const long long block = plan.blockSize;
  // The piece is the largest whole number of blocks in 32768 frames, and at least one block: a
  // block of 512 gives 64 blocks (32768), 1000 gives 32 (32000) and 40000 gives one.
  const long long piece = block * std::max(1LL, kPieceFrames / block);
  const auto pieceSamples = static_cast<std::size_t>(piece * channels);
  std::vector<float> interleaved(pieceSamples);
  std::vector<std::vector<float>> inputs(static_cast<std::size_t>(channels),
                                         std::vector<float>(static_cast<std::size_t>(piece)));
  std::vector<std::vector<float>> outputs(inputs);
  std::vector<const float*> inputPointers(static_cast<std::size_t>(channels));
  std::vector<float*> outputPointers(static_cast<std::size_t>(channels));

  RenderSummary summary;
  // -1 when the input's length is unknown, which puts the progress bar in its seconds mode.
  const long long total = plan.inputFrames < 0 ? -1 : plan.inputFrames + plan.tailFrames;
  bool sourceDone = false;
  bool silenced = false;
  long long tailLeft = plan.tailFrames;
  for (;;)
  {
    long long frames = 0;
    if (!sourceDone)
    {
      frames = source(interleaved.data(), piece);
      // A short read ends the reading; a final read of exactly one piece is followed by one that
      // returns 0.
      sourceDone = frames < piece;
      Deinterleave(interleaved.data(), frames, channels, inputs);
      if (plan.measureLevels)
        Measure(interleaved.data(), frames * channels, summary.input);
      summary.inputFrames += frames;
    }
    if (frames == 0)
    {
      // The tail's blocks start afresh after the file's last, shorter one.
      if (tailLeft == 0)
        break;
      frames = std::min(tailLeft, piece);
      tailLeft -= frames;
      // The inputs are zeroed only once, because Render writes only the outputs, so they stay
      // silent for every later tail piece.
      if (!silenced)
        for (std::vector<float>& channel : inputs)
          std::fill(channel.begin(), channel.end(), 0.0f);
      silenced = true;
    }

    for (long long start = 0; start < frames; start += block)
    {
      const long long length = std::min(block, frames - start);
      // Place runs from 0 at the first input frame to 1 at the last and goes past 1 in the tail;
      // with 48001 input frames, a block at frame 24000 is at 0.5. With one frame or an unknown
      // length it is 1.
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

    Interleave(outputs, frames, channels, interleaved.data());
    if (plan.measureLevels)
      Measure(interleaved.data(), frames * channels, summary.output);
    sink(interleaved.data(), frames);
    // No progress is shown for a render with no frames at all.
    if (progress != nullptr && total != 0)
      progress->Update(summary.outputFrames, total);
  }
  if (progress != nullptr)
    progress->Finish();
  return summary;
}

} // namespace jaskhost
