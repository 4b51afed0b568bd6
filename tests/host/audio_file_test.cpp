/*
 * Tests the frame limits AudioWriter reports and enforces. For WAV and AIFF the limit is the
 * largest frame count whose sizes still fit the container's 32-bit fields. For FLAC it is a 36-bit
 * count that cannot be zero, and containers with larger sizes have no limit. A write that would
 * pass a set limit must fail without adding anything. HeaderOnly lets libsndfile write through
 * virtual I/O, keeping only the first 4096 bytes while tracking the file's length. The reported
 * limit is thus checked against the size fields libsndfile itself writes, without a multi-gigabyte
 * file on disk.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/audio_file.h"
#include "host/host_error.h"
#include "support/scratch_folder.h"

namespace
{

namespace fs = std::filesystem;

// Each test works in its own scratch folder, and File turns a bare name into a path inside it.
class AudioFiles : public ScratchFolderTest
{
protected:
  AudioFiles() : ScratchFolderTest("jask-audio-test") {}

  std::string File(const std::string& name) const { return (folder / name).string(); }
};

// A file libsndfile writes that keeps only its header and counts the rest: gigabytes cost no
// disk, and float samples in the machine's own order are not even copied.
class HeaderOnly
{
public:
  explicit HeaderOnly(int format, int channels)
  {
    SF_INFO info{};
    info.format = format;
    info.channels = channels;
    info.samplerate = 44100;
    // If libsndfile refuses the format, mFile stays null and WriteAndClose reports false rather
    // than writing.
    mFile = sf_open_virtual(&mCalls, SFM_WRITE, &info, this);
    if (mFile != nullptr)
      sf_command(mFile, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
  }

  // Writes that many frames of silence and closes; false when libsndfile refused.
  bool WriteAndClose(long long frames, int channels)
  {
    if (mFile == nullptr)
      return false;
    // One buffer of 2^20 frames of zeros is reused for every piece, so memory stays at 4 MiB per
    // channel whatever the frame count.
    const std::vector<float> silence(static_cast<std::size_t>(1 << 20) * channels, 0.0f);
    for (long long left = frames; left > 0;)
    {
      const long long piece = std::min<long long>(left, 1 << 20);
      // A short write means libsndfile refused, and the file is left open.
      if (sf_writef_float(mFile, silence.data(), piece) != piece)
        return false;
      left -= piece;
    }
    return sf_close(mFile) == 0;
  }

  long long Length() const { return mLength; }
  std::uint32_t Little32(std::size_t at) const
  {
    return std::uint32_t{mHeader[at]} | std::uint32_t{mHeader[at + 1]} << 8 |
           std::uint32_t{mHeader[at + 2]} << 16 | std::uint32_t{mHeader[at + 3]} << 24;
  }
  std::uint32_t Big32(std::size_t at) const
  {
    return std::uint32_t{mHeader[at]} << 24 | std::uint32_t{mHeader[at + 1]} << 16 |
           std::uint32_t{mHeader[at + 2]} << 8 | std::uint32_t{mHeader[at + 3]};
  }
  // Where a chunk starts, walking from the first one.
  std::size_t Chunk(const char* id, bool bigEndian) const
  {
    // The walk starts at 12, past the RIFF or FORM id, its size and the form type. Each chunk
    // takes 8 header bytes plus its size padded to even; a 3-byte chunk spans 8+3+1 = 12. Only the
    // kept 4096 bytes are searched.
    for (std::size_t at = 12; at + 8 <= mHeader.size();)
    {
      if (std::memcmp(mHeader.data() + at, id, 4) == 0)
        return at;
      const std::uint32_t size = bigEndian ? Big32(at + 4) : Little32(at + 4);
      at += 8 + size + (size & 1);
    }
    // 0 can never be a chunk's start, since the walk begins at 12, so it serves as "not found".
    return 0;
  }

private:
  static HeaderOnly& Of(void* self) { return *static_cast<HeaderOnly*>(self); }
  static sf_count_t Length(void* self) { return Of(self).mLength; }
  static sf_count_t Seek(sf_count_t offset, int whence, void* self)
  {
    HeaderOnly& file = Of(self);
    file.mPosition = whence == SEEK_SET   ? offset
                     : whence == SEEK_CUR ? file.mPosition + offset
                                          : file.mLength + offset;
    return file.mPosition;
  }
  static sf_count_t Read(void* to, sf_count_t count, void* self)
  {
    HeaderOnly& file = Of(self);
    // Positions past the kept header but inside the length read as zeros, so libsndfile sees
    // silence where samples were written.
    const sf_count_t end = std::min(file.mPosition + count, file.mLength);
    for (sf_count_t at = file.mPosition; at < end; ++at)
      static_cast<unsigned char*>(to)[at - file.mPosition] =
          at < static_cast<sf_count_t>(file.mHeader.size()) ? file.mHeader[at] : 0;
    // A read starting at or past the end yields 0 rather than a negative count.
    const sf_count_t read = std::max<sf_count_t>(0, end - file.mPosition);
    file.mPosition += read;
    return read;
  }
  static sf_count_t Write(const void* from, sf_count_t count, void* self)
  {
    HeaderOnly& file = Of(self);
    const auto* bytes = static_cast<const unsigned char*>(from);
    // Only bytes below 4096 are stored. When libsndfile rewrites its header at offset 0 on close,
    // mHeader gets the final sizes, while mLength still grows to the furthest byte written.
    for (sf_count_t i = 0; i < count && file.mPosition + i < 4096; ++i)
      file.mHeader[static_cast<std::size_t>(file.mPosition + i)] = bytes[i];
    file.mPosition += count;
    file.mLength = std::max(file.mLength, file.mPosition);
    return count;
  }
  static sf_count_t Tell(void* self) { return Of(self).mPosition; }

  // The order follows SF_VIRTUAL_IO: length, seek, read, write, tell.
  SF_VIRTUAL_IO mCalls = {Length, Seek, Read, Write, Tell};
  SNDFILE* mFile = nullptr;
  std::vector<unsigned char> mHeader = std::vector<unsigned char>(4096);
  sf_count_t mPosition = 0;
  sf_count_t mLength = 0;
};

TEST_F(AudioFiles, TheMostFramesAFileHoldsAreTheMostItsSizesCount)
{
  struct Row
  {
    int format;
    int channels;
  };
  // WAV's sizes are unsigned 32-bit numbers, AIFF's signed ones; each counts the file but its
  // first 8 bytes.
  for (const Row row :
       {Row{SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1}, Row{SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2},
        Row{SF_FORMAT_AIFF | SF_FORMAT_FLOAT, 1}, Row{SF_FORMAT_AIFF | SF_FORMAT_FLOAT, 2}})
  {
    const bool aiff = (row.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_AIFF;
    SCOPED_TRACE((aiff ? "AIFF, " : "WAV, ") + std::to_string(row.channels) + " channels");
    jaskhost::AudioWriter writer(File("out"), "out", row.format, row.channels, 44100);
    ASSERT_TRUE(writer.MostFrames());
    const long long most = *writer.MostFrames();
    // The reported maximum must itself be accepted, and one frame more refused.
    writer.RequireRoomFor(most);
    EXPECT_THROW(writer.RequireRoomFor(most + 1), jaskhost::HostError);

    const long long limit = aiff ? 0x7FFFFFFFLL : 0xFFFFFFFFLL;
    const long long frameBytes = 4LL * row.channels;
    HeaderOnly held(row.format, row.channels);
    ASSERT_TRUE(held.WriteAndClose(most, row.channels));
    const std::size_t data = held.Chunk(aiff ? "SSND" : "data", aiff);
    ASSERT_GT(data, 0u);
    if (aiff)
    {
      EXPECT_EQ(held.Big32(4), held.Length() - 8);
      // An SSND chunk's size also counts its 8 bytes of offset and block size, besides the
      // samples.
      EXPECT_EQ(held.Big32(data + 4), 8 + most * frameBytes);
    }
    else
    {
      EXPECT_EQ(held.Little32(4), held.Length() - 8);
      EXPECT_EQ(held.Little32(data + 4), most * frameBytes);
    }
    // The RIFF or FORM size counts everything but the first 8 bytes, so that is what must fit the
    // format's limit.
    EXPECT_LE(held.Length() - 8, limit);

    HeaderOnly beyond(row.format, row.channels);
    ASSERT_TRUE(beyond.WriteAndClose(most + 1, row.channels));
    // One frame more pushes the size past the limit, showing the reported maximum is the largest
    // that fits and not merely a safe one.
    EXPECT_GT(beyond.Length() - 8, limit);
  }
}

TEST_F(AudioFiles, AFlacFileCountsItsFramesIn36BitsAndCannotSayItHasNone)
{
  jaskhost::AudioWriter writer(File("out.flac"), "out.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 2,
                               44100);
  EXPECT_EQ(writer.MostFrames(), (1LL << 36) - 1);
  // A requirement of zero frames is refused, because a FLAC file cannot record that it has none.
  EXPECT_THROW(writer.RequireRoomFor(0), jaskhost::HostError);
  writer.RequireRoomFor(1);
  // Nothing has been written, so closing would leave a file of zero frames, and that is refused as
  // well.
  EXPECT_THROW(writer.Close(), jaskhost::HostError);
}

TEST_F(AudioFiles, ContainersWithLargeSizesHoldAnyRender)
{
  for (const int format : {SF_FORMAT_W64 | SF_FORMAT_FLOAT, SF_FORMAT_RF64 | SF_FORMAT_FLOAT,
                           SF_FORMAT_CAF | SF_FORMAT_FLOAT, SF_FORMAT_AU | SF_FORMAT_FLOAT,
                           SF_FORMAT_OGG | SF_FORMAT_VORBIS})
  {
    jaskhost::AudioWriter writer(File("out"), "out", format, 2, 44100);
    // An empty MostFrames means no limit, and 2^40 frames are then accepted.
    EXPECT_FALSE(writer.MostFrames()) << std::hex << format;
    writer.RequireRoomFor(1LL << 40);
  }
}

TEST_F(AudioFiles, AWriteThatWouldGoBeyondTheLimitFailsAndWritesNothingOfIt)
{
  // A render of unknown length meets the limit while it is written.
  jaskhost::AudioWriter writer(File("out.wav"), "out.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2,
                               44100, 1000);
  const std::vector<float> samples(2 * 600, 0.25f);
  // The last argument of the constructor sets the limit to 1000 frames. These 600 fit; the next
  // 600 would bring the total to 1200 and must be refused whole.
  writer.Write(samples.data(), 600);
  try
  {
    writer.Write(samples.data(), 600);
    ADD_FAILURE() << "the limit was passed";
  }
  catch (const jaskhost::HostError& error)
  {
    EXPECT_STREQ(error.what(),
                 "cannot write out.wav: the render goes on beyond 1000 frames, and a WAV file of "
                 "32-bit float samples holds at most 1000 stereo frames (4 GiB, as far as its "
                 "32-bit sizes count); write .w64, .rf64 or .caf, which hold any length");
  }
  // The 400 frames bring the total to exactly 1000. The file holding 1000 frames then shows that
  // the refused write added none.
  writer.Write(samples.data(), 400);
  writer.Close();
  SF_INFO info{};
  SNDFILE* file = sf_open(File("out.wav").c_str(), SFM_READ, &info);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(info.frames, 1000);
  sf_close(file);
}

} // namespace
