#include <ostream>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/chunk_file.h"
#include "loaded_effect.h"

namespace
{

namespace fs = std::filesystem;

// Runs jask-host in a scratch folder of its own, with its standard streams in files.
class HostCommand : public ::testing::Test
{
protected:
  void SetUp() override
  {
    std::string pattern = (fs::temp_directory_path() / "jask-host-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }

  int Run(const std::string& arguments)
  {
    const std::string line =
        "cd '" + folder.string() + "' && '" JASK_HOST_PATH "' " + arguments + " >out.txt 2>err.txt";
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Read(const std::string& name) const
  {
    std::ifstream file(folder / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  }

  void WriteWave(const std::string& name, int channels, int sampleRate, int frames,
                 int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16)
  {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = sampleRate;
    info.format = format;
    SNDFILE* file = sf_open((folder / name).c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    const auto noise = TestNoise(channels, frames, 42u);
    std::vector<float> interleaved;
    for (int i = 0; i < frames; ++i)
      for (int ch = 0; ch < channels; ++ch)
        interleaved.push_back(noise[static_cast<std::size_t>(ch)][static_cast<std::size_t>(i)]);
    sf_writef_float(file, interleaved.data(), frames);
    sf_close(file);
  }

  std::vector<float> Samples(const std::string& name) const
  {
    SF_INFO info{};
    SNDFILE* file = sf_open((folder / name).c_str(), SFM_READ, &info);
    EXPECT_NE(file, nullptr) << name;
    if (file == nullptr)
      return {};
    std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    return samples;
  }

  // Every file in the folder apart from the command's own streams.
  std::vector<std::string> Files() const
  {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().filename() != "out.txt" && entry.path().filename() != "err.txt")
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder;
};

TEST_F(HostCommand, RenderingTheSameFileTwiceGivesTheSameBytes)
{
  WriteWave("in.wav", 2, 48000, 30000);
  ASSERT_EQ(Run("render in.wav a.wav --block 300 --set 'Decay Time=2.5' --tail 0.5"), 0)
      << Read("err.txt");
  ASSERT_EQ(Run("render in.wav b.wav --block 300 --set 'Decay Time=2.5' --tail 0.5"), 0)
      << Read("err.txt");
  EXPECT_TRUE(Read("a.wav") == Read("b.wav"));
  EXPECT_GT(Read("a.wav").size(), 30000u * 2 * 4);

  SF_INFO info{};
  SNDFILE* file = sf_open((folder / "a.wav").c_str(), SFM_READ, &info);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.samplerate, 48000);
  EXPECT_EQ(info.frames, 30000 + 24000);
  EXPECT_EQ(info.format & SF_FORMAT_SUBMASK, SF_FORMAT_FLOAT);
  sf_close(file);
}

TEST_F(HostCommand, ContainersWithoutFloatKeepTheInputsSampleFormat)
{
  WriteWave("in.wav", 1, 44100, 5000, SF_FORMAT_WAV | SF_FORMAT_PCM_24);
  ASSERT_EQ(Run("render in.wav out.flac"), 0) << Read("err.txt");
  SF_INFO info{};
  SNDFILE* file = sf_open((folder / "out.flac").c_str(), SFM_READ, &info);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(info.format, SF_FORMAT_FLAC | SF_FORMAT_PCM_24);
  EXPECT_EQ(info.channels, 1);
  sf_close(file);
}

TEST_F(HostCommand, SetValuesAreHeldExactlyAndSaved)
{
  WriteWave("in.wav", 2, 44100, 2000);
  ASSERT_EQ(Run("render in.wav out.wav --set Pre-Delay=37 --set 'High Frequency=1234.5' "
                "--state-out s.state"),
            0)
      << Read("err.txt");
  const jaskhost::SavedChunk saved = jaskhost::ReadChunkFile((folder / "s.state").string());
  EXPECT_EQ(saved.id, AAX_FourCC("JSK1"));
  ASSERT_EQ(saved.data.size(), 108u);
  double preDelay = 0.0, highFrequency = 0.0;
  std::memcpy(&preDelay, saved.data.data() + 12 + 8 * 4, 8);
  std::memcpy(&highFrequency, saved.data.data() + 12 + 8 * 8, 8);
  EXPECT_EQ(preDelay, 37.0);
  EXPECT_EQ(highFrequency, 1234.5);

  ASSERT_EQ(Run("state show s.state"), 0) << Read("err.txt");
  const std::string shown = Read("out.txt");
  EXPECT_NE(shown.find("\"Pre-Delay\""), std::string::npos) << shown;
  EXPECT_NE(shown.find(" 37\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\"Stereo Seperation\""), std::string::npos) << shown;
  EXPECT_NE(shown.find("editor: "), std::string::npos) << shown;

  // A saved state applied to another render gives the same output as setting the values.
  ASSERT_EQ(Run("render in.wav again.wav --state-in s.state"), 0) << Read("err.txt");
  EXPECT_TRUE(Read("again.wav") == Read("out.wav"));
}

TEST_F(HostCommand, MasterBypassWritesTheInput)
{
  WriteWave("in.wav", 2, 44100, 3000, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  ASSERT_EQ(Run("render in.wav out.wav --master-bypass"), 0) << Read("err.txt");
  EXPECT_EQ(Samples("out.wav"), Samples("in.wav"));
}

TEST_F(HostCommand, AutomationChangesTheOutput)
{
  WriteWave("in.wav", 2, 44100, 20000);
  ASSERT_EQ(Run("render in.wav plain.wav"), 0) << Read("err.txt");
  ASSERT_EQ(Run("render in.wav swept.wav --automate 'Wet Gain=0:-60'"), 0) << Read("err.txt");
  EXPECT_NE(Samples("plain.wav"), Samples("swept.wav"));
}

struct Failure
{
  const char* name;
  const char* arguments;
  const char* message;

  friend void PrintTo(const Failure& f, std::ostream* os) { *os << f.arguments; }
};

class HostCommandFailure : public HostCommand, public ::testing::WithParamInterface<Failure>
{
};

TEST_P(HostCommandFailure, ExitsWithTwoAndLeavesNoOutput)
{
  WriteWave("in.wav", 2, 44100, 1000);
  WriteWave("three.wav", 3, 44100, 100);
  std::ofstream(folder / "bad.state") << "nonsense";
  EXPECT_EQ(Run(GetParam().arguments), 2);
  EXPECT_NE(Read("err.txt").find(GetParam().message), std::string::npos) << Read("err.txt");
  EXPECT_EQ(Files(), (std::vector<std::string>{"bad.state", "in.wav", "three.wav"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostCommandFailure,
    ::testing::Values(
        Failure{"UnknownName", "render in.wav out.wav --set 'Decay=3'",
                "no parameter named \"Decay\""},
        Failure{"OutOfRange", "render in.wav out.wav --set Pre-Delay=300", "out of range"},
        Failure{"Fraction", "render in.wav out.wav --set Bypass=0.5", "cannot hold"},
        Failure{"Malformed", "render in.wav out.wav --set 'Decay Time=long'", "not a number"},
        Failure{"SweepOutOfRange", "render in.wav out.wav --automate 'HPF=20:500'", "out of range"},
        Failure{"Unreadable", "render missing.wav out.wav", "cannot read missing.wav"},
        Failure{"ThreeChannels", "render three.wav out.wav", "3 channels"},
        Failure{"UnknownType", "render in.wav out.xyz", "unknown file type"},
        Failure{"BadState", "render in.wav out.wav --state-in bad.state", "not a saved state"},
        Failure{"MissingState", "render in.wav out.wav --state-in none.state",
                "cannot read none.state"},
        Failure{"UnwritableFolder", "render in.wav no/such/out.wav", "cannot write"},
        Failure{"BadModule", "--module in.wav describe", "cannot load in.wav"},
        Failure{"UnknownCommand", "play", "unknown command play"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostCommand, DescribeShowsRegistrationAndParameters)
{
  ASSERT_EQ(Run("describe"), 0) << Read("err.txt");
  const std::string text = Read("out.txt");
  for (const char* expected :
       {"com.Dravik.aax.Jask", "Dravik", "2.0.0", "'IEF1'", "'IEA2'", "'JSK1'", "'Drav'",
        "\"Stereo Seperation\"", "\"Master Bypass\"", "300 location constraint = 1",
        "Version resource: product \"Jask\", maker \"Dravik\", file version 0.0.1"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  ASSERT_EQ(Run("describe --json"), 0) << Read("err.txt");
  const std::string json = Read("out.txt");
  EXPECT_EQ(json.front(), '{');
  EXPECT_NE(json.find("\"id\":\"com.Dravik.aax.Jask\""), std::string::npos);
  EXPECT_NE(json.find("\"name\":\"Master Bypass\""), std::string::npos);
  EXPECT_NE(json.find("\"productVersion\":\"0.0.1\""), std::string::npos);
}

TEST_F(HostCommand, DemoWritesItsFileAndLevels)
{
  ASSERT_EQ(Run("demo"), 0) << Read("err.txt");
  EXPECT_EQ(Files(), std::vector<std::string>{"jask-demo.wav"});
  const std::string text = Read("out.txt");
  EXPECT_NE(text.find("input:  peak"), std::string::npos) << text;
  EXPECT_NE(text.find("output: peak"), std::string::npos) << text;
}

} // namespace
