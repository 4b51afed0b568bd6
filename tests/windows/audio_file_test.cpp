/*
 * Writes WAV files into a temporary folder and reads them back. The tests check where the writer's
 * size limit falls, that a rejected write leaves the file unchanged, and how the reader handles a
 * header whose size fields are all ones. The fixture creates the folder before each test and
 * removes it, with everything in it, afterwards.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/audio_file.h"
#include "host/host_error.h"

// The Windows host's WAV files, written through the multimedia file functions, whose offsets
// are signed 32-bit numbers.
namespace
{

namespace fs = std::filesystem;

class WindowsAudioFiles : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folders.
    folder =
        fs::temp_directory_path() / ("jask-audio-test-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string File(const char* name) const { return (folder / name).string(); }

  fs::path folder;
};

TEST_F(WindowsAudioFiles, AWavFileEndsBefore2GiB)
{
  // RIFF, fmt with its 18 bytes, fact with its frame count, and the data chunk's own header.
  constexpr long long kHeader = 12 + 26 + 12 + 8;
  for (const int channels : {1, 2})
  {
    jaskhost::AudioWriter writer(File("out.wav"), "out.wav", jaskhost::kFloatSamples, channels,
                                 44100);
    // Float samples take 4 bytes each and the header takes 58. Mono: (2147483647 − 58) / 4 =
    // 536870897 frames. Stereo: the same bytes / 8 = 268435448 frames, with integer division
    // dropping the remainder.
    const long long most = (0x7FFFFFFFLL - kHeader) / (4LL * channels);
    EXPECT_EQ(writer.MostFrames(), most);
    // Exactly the largest count is accepted. One frame more throws HostError.
    writer.RequireRoomFor(most);
    EXPECT_THROW(writer.RequireRoomFor(most + 1), jaskhost::HostError);
  }
}

TEST_F(WindowsAudioFiles, AWriteThatWouldGoBeyondTheLimitFailsAndWritesNothingOfIt)
{
  {
    // The test expects the last argument, 1000, to cap the frames. Writing 600 then another 600
    // would make 1200 and must throw, while 600 then 400 fits exactly.
    jaskhost::AudioWriter writer(File("out.wav"), "out.wav", jaskhost::kFloatSamples, 2, 44100,
                                 1000);
    const std::vector<float> samples(2 * 600, 0.25f);
    writer.Write(samples.data(), 600);
    // The rejected write adds no frames: the next 400 still fit, and the reader finds exactly
    // 1000.
    EXPECT_THROW(writer.Write(samples.data(), 600), jaskhost::HostError);
    writer.Write(samples.data(), 400);
    writer.Close();
  }
  jaskhost::AudioReader reader(File("out.wav"));
  EXPECT_EQ(reader.Frames(), 1000);
}

TEST_F(WindowsAudioFiles, AHeaderWithTheLargestSizesEndsWhereTheFileDoes)
{
  {
    jaskhost::AudioWriter writer(File("streamed.wav"), "streamed.wav", jaskhost::kFloatSamples, 2,
                                 44100);
    const std::vector<float> samples(2 * 300, 0.25f);
    writer.Write(samples.data(), 300);
    writer.Close();
  }
  // As a program writing into a pipe leaves them: it cannot go back to fill them in.
  std::string bytes;
  {
    std::ifstream in(folder / "streamed.wav", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Offset 4 holds the RIFF chunk's size, and the data chunk's size follows its four letters. Both
  // are set to four 0xFF bytes.
  for (const std::size_t at : {std::size_t{4}, bytes.find("data") + 4})
    bytes.replace(at, 4, "\xff\xff\xff\xff");
  // The temporary stream truncates the file and writes the edited bytes in its place.
  std::ofstream(folder / "streamed.wav", std::ios::binary) << bytes;

  jaskhost::AudioReader reader(File("streamed.wav"));
  EXPECT_EQ(reader.Frames(), 300);
  std::vector<float> samples(2 * 400);
  // Asked for 400 frames, the reader returns 300, so it stops where the file ends rather than
  // where the header's size says. samples[599] is the last sample of frame 299 in two channels.
  EXPECT_EQ(reader.Read(samples.data(), 400), 300);
  EXPECT_EQ(samples[599], 0.25f);
}

} // namespace
