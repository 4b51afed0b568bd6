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

void AudioWriter::Write(const float* interleaved, long long frames)
{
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
}

} // namespace jaskhost
