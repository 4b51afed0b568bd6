#include "host/audio_file.h"

#include <algorithm>
#include <cmath>

#include "host/file_system.h"
#include "host/host_error.h"

namespace jaskhost
{

void AudioReader::RefuseMissingOrFolder(const std::string& path)
{
  const file_system::FileStatus status = file_system::StatusOf(path);
  if (status.kind == file_system::Kind::Missing)
    throw HostError("cannot read " + path + ": " + status.reason);
  if (status.kind == file_system::Kind::Folder)
    throw HostError("cannot read " + path + ": it is a folder");
}

std::string AudioWriter::LimitText() const
{
  return mFormatText + " holds at most " + std::to_string(*mMostFrames) +
         (mChannels == 1 ? " mono" : " stereo") + " frames (" + mLimitReason + "); " +
         mLargerFormats;
}

void AudioWriter::RequireRoomFor(long long frames) const
{
  if (mMostFrames && frames > *mMostFrames)
    throw HostError(mShownPath + ": the render is " + std::to_string(frames) +
                    " frames long, and " + LimitText());
  if (frames == 0 && !mHoldsNoFrames)
    throw HostError(mShownPath + ": the render has no frames, and " + mFormatText +
                    " cannot be empty: it would not read back as one; render some (--tail "
                    "SECONDS) or write a .wav file");
}

void AudioWriter::Close()
{
  if (mFramesWritten == 0 && !mHoldsNoFrames)
    RequireRoomFor(0);
  CloseFile();
}

void AudioWriter::Write(const float* interleaved, long long frames)
{
  if (mMostFrames && mFramesWritten + frames > *mMostFrames)
    throw HostError("cannot write " + mShownPath + ": the render goes on beyond " +
                    std::to_string(*mMostFrames) + " frames, and " + LimitText());
  // Clipped here rather than by the file's library, whose clipping conversion may round
  // differently and so change every sample, not only those beyond full scale. Unclipped, some
  // formats would take nothing of a block that goes beyond full scale, others wrap it round.
  const float* samples = interleaved;
  const auto count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(mChannels);
  auto beyond = [this](float value) { return value > mHighest || value < -1.0f; };
  if (mClip && std::any_of(interleaved, interleaved + count, beyond))
  {
    mClipped.assign(interleaved, interleaved + count);
    for (float& value : mClipped)
      if (beyond(value))
      {
        // Only what goes beyond full scale counts; 32-bit integers lose one step at +1.0.
        if (std::fabs(value) > 1.0f)
        {
          ++mClippedSamples;
          mClippedPeak = std::max(mClippedPeak, std::fabs(value));
        }
        value = std::clamp(value, -1.0f, mHighest);
      }
    samples = mClipped.data();
  }
  WriteFrames(samples, frames);
  mFramesWritten += frames;
}

} // namespace jaskhost
