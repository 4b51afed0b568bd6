#pragma once

#include <chrono>
#include <functional>
#include <ostream>
#include <vector>

#include "host/parameter_control.h"
#include "host/plugin_instance.h"

namespace jaskhost
{

struct AudioStats
{
  double peak = 0.0;
  double sumSquares = 0.0;
  long long samples = 0;

  double Rms() const;
};

// A bar on standard error for a render that runs longer than a second, when that is a terminal;
// for a render of unknown length, the seconds rendered so far.
class ProgressBar
{
public:
  ProgressBar(std::ostream& out, bool enabled, int sampleRate);
  // `total` is -1 when the render's length is not known.
  void Update(long long frames, long long total);
  void Finish();

private:
  std::ostream& mOut;
  bool mEnabled;
  int mSampleRate;
  bool mShown = false;
  long long mLastShown = -1;
  std::chrono::steady_clock::time_point mStart;
};

struct RenderPlan
{
  int blockSize = 512;
  bool measureLevels = false; // the input's and output's peak and RMS
  long long inputFrames = 0;  // for the sweeps' place and the progress; -1 when not known
  long long tailFrames = 0;
  std::vector<ParameterSweep> sweeps;
};

struct RenderSummary
{
  long long inputFrames = 0;
  long long outputFrames = 0;
  AudioStats input;
  AudioStats output;
};

// Reads interleaved frames; gives fewer than asked only at the end.
using FrameSource = std::function<long long(float* interleaved, long long frames)>;
using FrameSink = std::function<void(const float* interleaved, long long frames)>;

// Runs the source through the instance block by block, then the tail's silence, and hands the
// output to the sink. Each sweep is applied at the start of each block. The source and the sink
// move many blocks at a time, whatever the block size, so that files are read and written in
// large pieces.
RenderSummary RenderFrames(PluginInstance& instance, const RenderPlan& plan,
                           const FrameSource& source, const FrameSink& sink, ProgressBar* progress);

} // namespace jaskhost
