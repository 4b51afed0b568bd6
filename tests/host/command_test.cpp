#include <ostream>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/chunk_file.h"
#include "loaded_effect.h"
#include "support/host_process.h"

namespace
{

namespace fs = std::filesystem;

// Runs jask-host in a scratch folder of its own.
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

  int Run(const std::vector<std::string>& arguments)
  {
    last = RunHost(JASK_HOST_PATH, arguments, {folder.string()});
    return last.exitCode;
  }

  std::string Read(const std::string& name) const
  {
    return ReadWholeFile((folder / name).string());
  }

  void WriteWave(const std::string& name, int channels, int sampleRate, int frames,
                 int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16, float gain = 1.0f)
  {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = sampleRate;
    info.format = format;
    SNDFILE* file = sf_open((folder / name).c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    const auto noise = NoiseSignal(channels, frames, 42u);
    std::vector<float> interleaved;
    for (int i = 0; i < frames; ++i)
      for (int ch = 0; ch < channels; ++ch)
        interleaved.push_back(gain *
                              noise[static_cast<std::size_t>(ch)][static_cast<std::size_t>(i)]);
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

  // Every entry in the folder, hidden temporary files included.
  std::vector<std::string> Files() const
  {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder;
  HostRun last;
};

TEST_F(HostCommand, RenderingTheSameFileTwiceGivesTheSameBytes)
{
  WriteWave("in.wav", 2, 48000, 30000);
  ASSERT_EQ(Run({"render", "in.wav", "a.wav", "--block", "300", "--set", "Decay Time=2.5", "--tail",
                 "0.5"}),
            0)
      << last.err;
  ASSERT_EQ(Run({"render", "in.wav", "b.wav", "--block", "300", "--set", "Decay Time=2.5", "--tail",
                 "0.5"}),
            0)
      << last.err;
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

TEST_F(HostCommand, TheBlockSizeDecidesTheBlocksNotTheFilesPieces)
{
  // The host moves many blocks per file access; the output must be that of the block size
  // alone, so a block that does not divide the host's piece shows any seam.
  WriteWave("in.wav", 2, 44100, 70001, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  std::vector<std::vector<float>> input(2, std::vector<float>(70001 + 4410));
  const std::vector<float> file = Samples("in.wav");
  for (std::size_t i = 0; i < 70001; ++i)
    for (std::size_t ch = 0; ch < 2; ++ch)
      input[ch][i] = file[2 * i + ch];
  LoadedEffect loaded;
  auto instance = loaded.NewInstance(2);
  const auto expected = RenderInBlocks(*instance, input, {333});

  ASSERT_EQ(Run({"render", "in.wav", "out.wav", "--block", "333", "--tail", "0.1"}), 0) << last.err;
  const std::vector<float> rendered = Samples("out.wav");
  ASSERT_EQ(rendered.size(), 2 * input[0].size());
  // The tail's blocks start afresh after the file's last, so the reference differs there.
  for (std::size_t i = 0; i < 70000 / 333 * 333; ++i)
    for (std::size_t ch = 0; ch < 2; ++ch)
      ASSERT_EQ(rendered[2 * i + ch], expected[ch][i]) << i;
}

TEST_F(HostCommand, ContainersWithoutFloatKeepTheInputsSampleFormat)
{
  WriteWave("in.wav", 1, 44100, 5000, SF_FORMAT_WAV | SF_FORMAT_PCM_24);
  ASSERT_EQ(Run({"render", "in.wav", "out.flac"}), 0) << last.err;
  SF_INFO info{};
  SNDFILE* file = sf_open((folder / "out.flac").c_str(), SFM_READ, &info);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(info.format, SF_FORMAT_FLAC | SF_FORMAT_PCM_24);
  EXPECT_EQ(info.channels, 1);
  sf_close(file);
}

TEST_F(HostCommand, IntegerOutputsClipLoudRendersAndSaySo)
{
  WriteWave("in.wav", 2, 44100, 20000, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1.9f);
  ASSERT_EQ(Run({"render", "in.wav", "out.flac", "--set", "Dry Gain=0"}), 0) << last.err;
  EXPECT_NE(last.err.find("samples beyond full scale were clipped in out.flac (peak "),
            std::string::npos)
      << last.err;
  const std::vector<float> clipped = Samples("out.flac");
  ASSERT_FALSE(clipped.empty());
  const auto [lowest, highest] = std::minmax_element(clipped.begin(), clipped.end());
  EXPECT_GT(*highest, 0.999f);
  EXPECT_LE(*highest, 1.0f);
  EXPECT_GE(*lowest, -1.0f);

  // A float file holds the same render unclipped, and nothing is said.
  ASSERT_EQ(Run({"render", "in.wav", "out.wav", "--set", "Dry Gain=0"}), 0) << last.err;
  EXPECT_EQ(last.err, "");
  const std::vector<float> kept = Samples("out.wav");
  EXPECT_GT(*std::max_element(kept.begin(), kept.end()), 1.0f);
}

TEST_F(HostCommand, SetValuesAreHeldExactlyAndSaved)
{
  WriteWave("in.wav", 2, 44100, 2000);
  ASSERT_EQ(Run({"render", "in.wav", "out.wav", "--set", "Pre-Delay=37", "--set",
                 "high frequency=1234.5", "--set", "Decay Time=3.3", "--state-out", "s.state"}),
            0)
      << last.err;
  const jaskhost::SavedChunk saved = jaskhost::ReadChunkFile((folder / "s.state").string());
  EXPECT_EQ(saved.id, AAX_FourCC("JSK1"));
  ASSERT_EQ(saved.data.size(), 108u);
  double preDelay = 0.0, highFrequency = 0.0;
  std::memcpy(&preDelay, saved.data.data() + 12 + 8 * 4, 8);
  std::memcpy(&highFrequency, saved.data.data() + 12 + 8 * 8, 8);
  EXPECT_EQ(preDelay, 37.0);
  EXPECT_EQ(highFrequency, 1234.5);

  ASSERT_EQ(Run({"state", "show", "s.state"}), 0) << last.err;
  const std::string shown = last.out;
  EXPECT_NE(shown.find("\"Pre-Delay\"          37\n"), std::string::npos) << shown;
  // The shortest text that reads back as the value held.
  EXPECT_NE(shown.find("\"Decay Time\"         3.3\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\"Stereo Seperation\"  100\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("editor: 0 x 0, scale 0\n"), std::string::npos) << shown;

  // A saved state applied to another render gives the same output as setting the values.
  ASSERT_EQ(Run({"render", "in.wav", "again.wav", "--state-in", "s.state"}), 0) << last.err;
  EXPECT_TRUE(Read("again.wav") == Read("out.wav"));
}

TEST_F(HostCommand, MasterBypassWritesTheInput)
{
  WriteWave("in.wav", 2, 44100, 3000, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  ASSERT_EQ(Run({"render", "in.wav", "out.wav", "--master-bypass"}), 0) << last.err;
  EXPECT_EQ(Samples("out.wav"), Samples("in.wav"));
}

TEST_F(HostCommand, AutomationChangesTheOutput)
{
  WriteWave("in.wav", 2, 44100, 20000);
  ASSERT_EQ(Run({"render", "in.wav", "plain.wav"}), 0) << last.err;
  ASSERT_EQ(Run({"render", "in.wav", "swept.wav", "--automate", "Wet Gain=0:-60"}), 0) << last.err;
  EXPECT_NE(Samples("plain.wav"), Samples("swept.wav"));
}

TEST_F(HostCommand, TheSampleRatesAtTheEndsOfTheRangeRender)
{
  for (const int rate : {8000, 384000})
  {
    WriteWave("in.wav", 1, rate, 4000);
    EXPECT_EQ(Run({"render", "in.wav", "out.wav"}), 0) << rate << last.err;
  }
}

TEST_F(HostCommand, AModuleNamedWithoutAFolderIsTheFileHere)
{
  fs::copy_file(JASK_MODULE_PATH, folder / "Jask.aaxplugin");
  ASSERT_EQ(Run({"--module", "Jask.aaxplugin", "describe"}), 0) << last.err;
  EXPECT_NE(last.out.find("com.Dravik.aax.Jask"), std::string::npos);
}

// A case the host must refuse: exit code 2, a message that names what is wrong in the user's
// words, and nothing left at a final name nor any temporary file beside it.
struct Refusal
{
  const char* name;
  std::vector<std::string> arguments;
  const char* message;

  friend void PrintTo(const Refusal& r, std::ostream* os)
  {
    for (const std::string& argument : r.arguments)
      *os << argument << " ";
  }
};

class HostRefuses : public HostCommand, public ::testing::WithParamInterface<Refusal>
{
};

TEST_P(HostRefuses, WithExitCodeTwoAMessageAndNoFileLeft)
{
  WriteWave("in.wav", 2, 44100, 1000);
  WriteWave("three.wav", 3, 44100, 100);
  WriteWave("slow.wav", 1, 7999, 100);
  WriteWave("fast.wav", 1, 384001, 100);
  std::ofstream(folder / "bad.state") << "nonsense";
  std::ofstream(folder / "big.state") << std::string(2u << 20, 'x');
  std::ofstream(folder / "good.state")
      << std::string("JSK1\x6c\0\0\0", 8) << std::string(108, '\0');
  fs::create_directory(folder / "folder.state");
  fs::create_directory(folder / "folder.wav");
  fs::create_symlink("in.wav", folder / "link.wav");
  fs::create_symlink("/dev/zero", folder / "zero.state");
  ASSERT_EQ(mkfifo((folder / "fifo.state").c_str(), 0600), 0);
  const std::vector<std::string> before = Files();

  EXPECT_EQ(Run(GetParam().arguments), 2) << last.err;
  EXPECT_NE(last.err.find(GetParam().message), std::string::npos) << last.err;
  for (const char* unwanted : {".partial-", "No Error", "System error"})
    EXPECT_EQ(last.err.find(unwanted), std::string::npos) << last.err;
  EXPECT_EQ(Files(), before);
}

const std::string kSnapshot = "--snapshot";

INSTANTIATE_TEST_SUITE_P(
    Cases, HostRefuses,
    ::testing::Values(
        Refusal{"UnknownName",
                {"render", "in.wav", "out.wav", "--set", "Decay=3"},
                "no parameter named \"Decay\"; did you mean \"Decay Time\"?"},
        Refusal{"NearName",
                {"render", "in.wav", "out.wav", "--set", "Stereo Separation=50"},
                "did you mean \"Stereo Seperation\"?"},
        Refusal{"NamedTwice",
                {"render", "in.wav", "out.wav", "--set", "Drive=1", "--automate", "drive=0:3"},
                "\"Drive\" is named twice"},
        Refusal{"OutOfRange",
                {"render", "in.wav", "out.wav", "--set", "Pre-Delay=300"},
                "out of range"},
        Refusal{"Fraction", {"render", "in.wav", "out.wav", "--set", "Bypass=0.5"}, "cannot hold"},
        Refusal{"Malformed",
                {"render", "in.wav", "out.wav", "--set", "Decay Time=long"},
                "not a number"},
        Refusal{"SweepOutOfRange",
                {"render", "in.wav", "out.wav", "--automate", "HPF=20:500"},
                "out of range"},
        Refusal{"Unreadable",
                {"render", "missing.wav", "out.wav"},
                "cannot read missing.wav: No such file or directory"},
        Refusal{"NotAudio", {"render", "bad.state", "out.wav"}, "cannot read bad.state: "},
        Refusal{"ThreeChannels", {"render", "three.wav", "out.wav"}, "3 channels"},
        Refusal{"RateTooLow", {"render", "slow.wav", "out.wav"}, "from 8000 to 384000 Hz"},
        Refusal{"RateTooHigh", {"render", "fast.wav", "out.wav"}, "from 8000 to 384000 Hz"},
        Refusal{"UnknownType",
                {"render", "in.wav", "out.xyz"},
                "unknown file type \".xyz\"; use .wav, "},
        Refusal{"NoType",
                {"render", "in.wav", "out"},
                "out has no file type extension; end the "
                "name in .wav, "},
        Refusal{"BadState",
                {"render", "in.wav", "out.wav", "--state-in", "bad.state"},
                "not a saved state"},
        Refusal{"MissingState",
                {"render", "in.wav", "out.wav", "--state-in", "none.state"},
                "cannot read none.state"},
        Refusal{"OutputOverInput", {"render", "in.wav", "in.wav"}, "name the same file"},
        Refusal{"OutputOverLinkedInput", {"render", "link.wav", "./in.wav"}, "name the same file"},
        Refusal{"StateOverOutput",
                {"render", "in.wav", "out.wav", "--state-out", "./out.wav"},
                "OUT out.wav and --state-out ./out.wav name the same file"},
        Refusal{"StateOverInput",
                {"render", "in.wav", "out.wav", "--state-out", "in.wav"},
                "name the same file"},
        Refusal{"StateInAndOut",
                {"render", "in.wav", "out.wav", "--state-in", "good.state", "--state-out",
                 "good.state"},
                "name the same file"},
        Refusal{"UnwritableFolder",
                {"render", "in.wav", "no/such/out.wav"},
                "cannot write no/such/out.wav: No such file or directory"},
        Refusal{"StateIntoMissingFolder",
                {"render", "in.wav", "out.wav", "--state-out", "no/such.state"},
                "cannot write no/such.state"},
        Refusal{"OutputIsAFolder",
                {"render", "in.wav", "folder.wav"},
                "cannot write folder.wav: it is a folder"},
        Refusal{"StateShowZero", {"state", "show", "zero.state"}, "not a regular file"},
        Refusal{"StateShowDevice", {"state", "show", "/dev/zero"}, "not a regular file"},
        Refusal{"StateShowFifo", {"state", "show", "fifo.state"}, "not a regular file"},
        Refusal{"StateShowFolder", {"state", "show", "folder.state"}, "it is a folder"},
        Refusal{"StateShowHuge", {"state", "show", "big.state"}, "more than any chunk"},
        Refusal{"StateInFifo",
                {"render", "in.wav", "out.wav", "--state-in", "fifo.state"},
                "not a regular file"},
        Refusal{"BadModule", {"--module", "in.wav", "describe"}, "cannot load in.wav"},
        Refusal{"ModuleByNameOnly",
                {"--module", "Jask.aaxplugin", "describe"},
                "cannot load Jask.aaxplugin: No such file or directory"},
        Refusal{"ModuleFifo",
                {"--module", "fifo.state", "describe"},
                "cannot load fifo.state: it is not a regular file"},
        Refusal{"ModuleDevice",
                {"--module", "/dev/zero", "render", "in.wav", "out.wav"},
                "cannot load /dev/zero: it is not a regular file"},
        Refusal{"ModuleFolder",
                {"--module", "folder.wav", "editor", kSnapshot, "x.png"},
                "cannot load folder.wav: it is a folder"},
        Refusal{"UnknownCommand", {"play"}, "unknown command play"},
        Refusal{"SnapshotNotPng", {"editor", kSnapshot, "shot.jpg"}, "must end in .png"},
        Refusal{"SnapshotOverState",
                {"editor", kSnapshot, "x.png", "--state-in", "good.state", "--state-out", "x.png"},
                "name the same file"},
        Refusal{"SnapshotIntoMissingFolder",
                {"editor", kSnapshot, "no/x.png"},
                "cannot write no/x.png"},
        Refusal{"EditorStateIntoMissingFolder",
                {"editor", kSnapshot, "x.png", "--state-out", "no/x.state"},
                "cannot write no/x.state"},
        Refusal{"HugeResize",
                {"editor", kSnapshot, "x.png", "--resize-drag", "1e19:0"},
                "--resize-drag DX is 1e19; it can be at most 32767"},
        Refusal{"WideResize",
                {"editor", kSnapshot, "x.png", "--resize-drag", "2147483647:0"},
                "at most 32767"},
        Refusal{"TallResize",
                {"editor", kSnapshot, "x.png", "--resize-drag", "0:-32768"},
                "at most 32767"},
        Refusal{"HugeDrag",
                {"editor", kSnapshot, "x.png", "--drag", "Decay Time:1e30"},
                "at most 32767"},
        Refusal{"HugeWheel",
                {"editor", kSnapshot, "x.png", "--wheel", "Decay Time:2147483647"},
                "at most 273"},
        Refusal{"EditorUnknownName",
                {"editor", kSnapshot, "x.png", "--click", "Bypas"},
                "did you mean \"Bypass\"?"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostCommand, EveryCommandHasItsOwnUsage)
{
  ASSERT_EQ(Run({"render", "--help"}), 0) << last.err;
  EXPECT_NE(last.out.find("Usage: jask-host render [OPTIONS] IN OUT"), std::string::npos)
      << last.out;
  for (const char* line :
       {"\"Decay Time\"          sec   0.1 to 6\n", "\"Dry Gain\"            dB    -192 to 0\n",
        "\"High Frequency\"      Hz    200 to 20000\n", "\"Stereo Seperation\"   %     0 to 100\n"})
    EXPECT_NE(last.out.find(line), std::string::npos) << line << last.out;
  for (const char* command : {"describe", "demo", "editor"})
  {
    ASSERT_EQ(Run({command, "--help"}), 0) << command << last.err;
    EXPECT_NE(last.out.find(std::string("Usage: jask-host ") + command), std::string::npos)
        << last.out;
  }
  ASSERT_EQ(Run({"state", "show", "--help"}), 0) << last.err;
  EXPECT_NE(last.out.find("Usage: jask-host state show [OPTIONS] FILE"), std::string::npos)
      << last.out;
}

TEST_F(HostCommand, DescribeShowsRegistrationAndParameters)
{
  ASSERT_EQ(Run({"describe"}), 0) << last.err;
  const std::string text = last.out;
  for (const char* expected :
       {"com.Dravik.aax.Jask", "Dravik", "2.0.0", "'IEF1'", "'IEA2'", "'JSK1'", "'Drav'",
        "\"Stereo Seperation\"", "\"Master Bypass\"", "300 location constraint = 1",
        "Version resource: product \"Jask\", maker \"Dravik\", file version 0.0.1",
        "default 1.00 sec,", "default 20000.00 Hz,", "default Off,"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  ASSERT_EQ(Run({"describe", "--json"}), 0) << last.err;
  const std::string json = last.out;
  EXPECT_EQ(json.front(), '{');
  EXPECT_NE(json.find("\"id\":\"com.Dravik.aax.Jask\""), std::string::npos);
  EXPECT_NE(json.find("\"name\":\"Master Bypass\""), std::string::npos);
  EXPECT_NE(json.find("\"productVersion\":\"0.0.1\""), std::string::npos);
  EXPECT_NE(json.find("\"default\":\"1.00 sec\""), std::string::npos);
}

TEST_F(HostCommand, DemoWritesItsFileAndLevelsAndSaysWhatItSet)
{
  ASSERT_EQ(Run({"demo"}), 0) << last.err;
  EXPECT_EQ(Files(), std::vector<std::string>{"jask-demo.wav"});
  const std::string text = last.out;
  EXPECT_NE(text.find("settings: \"Decay Time\" 5.00 sec, \"Pre-Delay\" 30.00 ms, \"Wet Gain\" "
                      "-6.00 dB"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("input:  peak"), std::string::npos) << text;
  EXPECT_NE(text.find("output: peak"), std::string::npos) << text;
  EXPECT_NE(text.find("so nothing was clipped"), std::string::npos) << text;
}

} // namespace
