/*
 * Runs the built jask-host program end to end in a scratch folder. Fixture helpers write audio
 * files with libsndfile, run the host, and read back its outputs, exit code and messages. Render
 * tests compare outputs byte for byte or sample for sample with each other, with the input, or
 * with an in-process LoadedEffect render. The refusal table builds a folder of awkward files,
 * expects exit code 2 and a given message, and checks that the folder's file list is unchanged.
 * TinyRenders walks every output container at small frame counts; the remaining tests cover
 * non-finite samples, piped input, per-command usage, describe and demo.
 */
#include <ostream>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "host/chunk_file.h"
#include "host/state_fields.h"
#include "loaded_effect.h"
#include "support/host_process.h"
#include "support/scratch_folder.h"

namespace
{

namespace fs = std::filesystem;

// Runs jask-host in a scratch folder of its own.
class HostCommand : public ScratchFolderTest
{
protected:
  // Each test gets its own folder under this name through ScratchFolderTest.
  HostCommand() : ScratchFolderTest("jask-host-test") {}

  // Runs the host with the scratch folder as its working folder, so relative names in the
  // arguments resolve there. The output, error text and exit code stay in last for the checks that
  // follow.
  int Run(const std::vector<std::string>& arguments)
  {
    last = RunHost(JASK_HOST_PATH, arguments, {folder.string()});
    return last.exitCode;
  }

  std::string Read(const std::string& name) const
  {
    return ReadWholeFile((folder / name).string());
  }

  // Writes NoiseSignal's samples scaled by gain, in 16-bit PCM WAV unless told otherwise. A failed
  // open records a fatal failure and returns before anything is written.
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
    // libsndfile's frame calls take interleaved samples, with each frame's channels side by side.
    std::vector<float> interleaved;
    for (int i = 0; i < frames; ++i)
      for (int ch = 0; ch < channels; ++ch)
        interleaved.push_back(gain *
                              noise[static_cast<std::size_t>(ch)][static_cast<std::size_t>(i)]);
    sf_writef_float(file, interleaved.data(), frames);
    sf_close(file);
  }

  // A float WAV of quiet noise with a NaN and both infinities in it.
  void WriteNonFinite(const std::string& name)
  {
    SF_INFO info{};
    info.channels = 2;
    info.samplerate = 44100;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open((folder / name).c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    // One noise channel feeds both sides at a tenth of its level, the right side inverted.
    const auto noise = NoiseSignal(1, 4000, 7u);
    std::vector<float> interleaved;
    for (const float sample : noise[0])
      interleaved.insert(interleaved.end(), {0.1f * sample, -0.1f * sample});
    // Interleaved index 1001 is frame 500 right, 3000 is frame 1500 left, and 5002 is frame 2501
    // left: three non-finite samples, the count the warnings report.
    interleaved[1001] = std::numeric_limits<float>::quiet_NaN();
    interleaved[3000] = std::numeric_limits<float>::infinity();
    interleaved[5002] = -std::numeric_limits<float>::infinity();
    sf_writef_float(file, interleaved.data(), 4000);
    sf_close(file);
  }

  // Returns every frame interleaved as float. A file that will not open is reported as a failure
  // and yields an empty vector.
  std::vector<float> Samples(const std::string& name) const
  {
    SF_INFO info{};
    SNDFILE* file = sf_open((folder / name).c_str(), SFM_READ, &info);
    EXPECT_NE(file, nullptr) << name;
    if (file == nullptr)
      return {};
    // frames times channels is the whole file in one buffer, read in a single call.
    std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    return samples;
  }

  // A copy of `from` with only its first `keep` bytes, or with `flipped` bytes from its middle
  // changed: the damage a cut-off download or a bad disk leaves.
  void Damage(const std::string& from, const std::string& to, std::size_t keep,
              std::size_t flipped = 0)
  {
    std::string bytes = Read(from);
    // A keep larger than the file keeps it whole, which is how damage from flipped bytes alone is
    // made.
    bytes.resize(std::min(keep, bytes.size()));
    // Flipping starts at the middle of the kept bytes and stops at their end. Xor with a nonzero
    // mask changes every byte it touches.
    for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + flipped && i < bytes.size(); ++i)
      bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    std::ofstream(folder / to, std::ios::binary) << bytes;
  }
  // The result of the latest Run, kept so each assertion can print last.err.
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
  // The two runs share every option, so equal bytes show that the render depends only on its
  // inputs and options.
  EXPECT_TRUE(Read("a.wav") == Read("b.wav"));
  // More bytes than 30000 stereo frames of 4-byte samples, so the tail has been added to the file.
  EXPECT_GT(Read("a.wav").size(), 30000u * 2 * 4);

  SF_INFO info{};
  SNDFILE* file = sf_open((folder / "a.wav").c_str(), SFM_READ, &info);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.samplerate, 48000);
  // A 0.5-second tail at 48000 Hz adds 24000 frames to the 30000 read.
  EXPECT_EQ(info.frames, 30000 + 24000);
  // A WAV output holds 32-bit float even though the input was 16-bit PCM.
  EXPECT_EQ(info.format & SF_FORMAT_SUBMASK, SF_FORMAT_FLOAT);
  sf_close(file);
}

TEST_F(HostCommand, TheBlockSizeDecidesTheBlocksNotTheFilesPieces)
{
  // The host moves many blocks per file access; the output must be that of the block size
  // alone, so a block that does not divide the host's piece shows any seam.
  WriteWave("in.wav", 2, 44100, 70001, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  // The reference input has 4410 zero frames after the file's own, the 0.1-second tail at 44100
  // Hz, so its length matches the output's.
  std::vector<std::vector<float>> input(2, std::vector<float>(70001 + 4410));
  const std::vector<float> file = Samples("in.wav");
  for (std::size_t i = 0; i < 70001; ++i)
    for (std::size_t ch = 0; ch < 2; ++ch)
      input[ch][i] = file[2 * i + ch];
  LoadedEffect loaded;
  auto instance = loaded.NewInstance(2);
  const auto expected = RenderInBlocks(*instance, input, {333});

  ASSERT_EQ(Run({"render", "in.wav", "out.wav", "--block", "333", "--tail", "0.1"}), 0) << last.err;
  // The comparison covers 70000 / 333 * 333 = 69930 frames, 210 whole blocks of 333; a block that
  // did not divide the host's read size would show a seam in this range.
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
  // FLAC has no float sample type, so the output keeps the input's 24-bit integers.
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
  // A gain of 1.9 puts the noise beyond full scale, and Dry Gain=0 keeps the dry signal at that
  // level.
  WriteWave("in.wav", 2, 44100, 20000, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1.9f);
  ASSERT_EQ(Run({"render", "in.wav", "out.flac", "--set", "Dry Gain=0"}), 0) << last.err;
  EXPECT_NE(last.err.find("samples beyond full scale were clipped in out.flac (peak "),
            std::string::npos)
      << last.err;
  const std::vector<float> clipped = Samples("out.flac");
  ASSERT_FALSE(clipped.empty());
  // The clipped samples come close to full scale but never leave -1 to 1.
  const auto [lowest, highest] = std::minmax_element(clipped.begin(), clipped.end());
  EXPECT_GT(*highest, 0.999f);
  EXPECT_LE(*highest, 1.0f);
  EXPECT_GE(*lowest, -1.0f);

  // A float file holds the same render unclipped, and nothing is said.
  ASSERT_EQ(Run({"render", "in.wav", "out.wav", "--set", "Dry Gain=0"}), 0) << last.err;
  EXPECT_EQ(last.err, "");
  const std::vector<float> kept = Samples("out.wav");
  // The same render into WAV keeps samples above 1, so the clipping came from the integer format
  // alone.
  EXPECT_GT(*std::max_element(kept.begin(), kept.end()), 1.0f);
}

TEST_F(HostCommand, TheClippingWarningGivesThePeakInDecibels)
{
  // Samples far beyond full scale pass untouched through the master bypass.
  WriteWave("in.wav", 2, 44100, 2000, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1e30f);
  // The peak is measured from the float file as written, so the expected text follows the values
  // libsndfile stored.
  float peak = 0.0f;
  for (const float sample : Samples("in.wav"))
    peak = std::max(peak, std::fabs(sample));
  ASSERT_EQ(Run({"render", "in.wav", "out.flac", "--master-bypass"}), 0) << last.err;
  char expected[64];
  // With a gain of 1e30 the peak lies far above 1, so the expected figure carries a plus sign;
  // %+.1f gives the sign and one decimal the host's text must match.
  std::snprintf(expected, sizeof expected, "(peak %+.1f dBFS);", 20.0 * std::log10(peak));
  EXPECT_NE(last.err.find(expected), std::string::npos) << expected << "\n" << last.err;
}

TEST_F(HostCommand, StateShowPrintsTheDrawScaleAsTheEditorDoes)
{
  WriteWave("in.wav", 2, 44100, 1000);
  ASSERT_EQ(Run({"render", "in.wav", "out.wav", "--state-out", "s.state"}), 0) << last.err;
  // Reads the state the render saved, writes an editor part of 769 by 387 at scale 1.37 into its
  // data, and saves the result under a new name for state show.
  jaskhost::SavedChunk saved = jaskhost::ReadChunkFile((folder / "s.state").string());
  ASSERT_TRUE(jaskhost::WriteEditorPart(saved.data, {769, 387, 1.37f}));
  jaskhost::WriteChunkFile((folder / "scaled.state").string(), saved, "scaled.state");
  ASSERT_EQ(Run({"state", "show", "scaled.state"}), 0) << last.err;
  // A 32-bit float: its own shortest text, not that of the double it widens to.
  EXPECT_NE(last.out.find("editor: 769 x 387, scale 1.37\n"), std::string::npos) << last.out;
}

TEST_F(HostCommand, SetValuesAreHeldExactlyAndSaved)
{
  WriteWave("in.wav", 2, 44100, 2000);
  // "high frequency" in lower case finds High Frequency, so names are matched without regard to
  // case; the NamedTwice refusal rests on the same matching.
  ASSERT_EQ(Run({"render", "in.wav", "out.wav", "--set", "Pre-Delay=37", "--set",
                 "high frequency=1234.5", "--set", "Decay Time=3.3", "--state-out", "s.state"}),
            0)
      << last.err;
  const jaskhost::SavedChunk saved = jaskhost::ReadChunkFile((folder / "s.state").string());
  EXPECT_EQ(saved.id, AAX_FourCC("JSK1"));
  ASSERT_EQ(saved.data.size(), 108u);
  double preDelay = 0.0, highFrequency = 0.0;
  // Each value is an 8-byte double at 12 + 8 × index: Pre-Delay at index 4 starts at byte 44, and
  // High Frequency at index 8 at byte 76.
  std::memcpy(&preDelay, saved.data.data() + 12 + 8 * 4, 8);
  std::memcpy(&highFrequency, saved.data.data() + 12 + 8 * 8, 8);
  EXPECT_EQ(preDelay, 37.0);
  EXPECT_EQ(highFrequency, 1234.5);

  ASSERT_EQ(Run({"state", "show", "s.state"}), 0) << last.err;
  const std::string shown = last.out;
  // Each value follows its quoted name, padded to one width; 37 is printed without decimals.
  EXPECT_NE(shown.find("\"Pre-Delay\"          37\n"), std::string::npos) << shown;
  // The shortest text that reads back as the value held.
  EXPECT_NE(shown.find("\"Decay Time\"         3.3\n"), std::string::npos) << shown;
  // A parameter that was not set shows the value the render held, here 100.
  EXPECT_NE(shown.find("\"Stereo Seperation\"  100\n"), std::string::npos) << shown;
  // A render writes no editor size or scale, so state show prints zeros.
  EXPECT_NE(shown.find("editor: 0 x 0, scale 0\n"), std::string::npos) << shown;

  // A saved state applied to another render gives the same output as setting the values.
  ASSERT_EQ(Run({"render", "in.wav", "again.wav", "--state-in", "s.state"}), 0) << last.err;
  // --state-in alone reproduces the three --set values, so both renders come out byte for byte the
  // same.
  EXPECT_TRUE(Read("again.wav") == Read("out.wav"));
}

TEST_F(HostCommand, MasterBypassWritesTheInput)
{
  WriteWave("in.wav", 2, 44100, 3000, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  ASSERT_EQ(Run({"render", "in.wav", "out.wav", "--master-bypass"}), 0) << last.err;
  // Equal vectors mean the same length as well as the same samples.
  EXPECT_EQ(Samples("out.wav"), Samples("in.wav"));
}

TEST_F(HostCommand, AutomationChangesTheOutput)
{
  WriteWave("in.wav", 2, 44100, 20000);
  ASSERT_EQ(Run({"render", "in.wav", "plain.wav"}), 0) << last.err;
  // The sweep takes Wet Gain from 0 to -60 across the input, so the two outputs must differ.
  ASSERT_EQ(Run({"render", "in.wav", "swept.wav", "--automate", "Wet Gain=0:-60"}), 0) << last.err;
  EXPECT_NE(Samples("plain.wav"), Samples("swept.wav"));
}

TEST_F(HostCommand, TheSampleRatesAtTheEndsOfTheRangeRender)
{
  // 8000 and 384000 Hz are the ends that render; 7999 and 384001 are refused in the table below.
  for (const int rate : {8000, 384000})
  {
    WriteWave("in.wav", 1, rate, 4000);
    EXPECT_EQ(Run({"render", "in.wav", "out.wav"}), 0) << rate << last.err;
  }
}

TEST_F(HostCommand, AModuleNamedWithoutAFolderIsTheFileHere)
{
  // The copy sits in the host's working folder, so the bare name finds it; ModuleByNameOnly shows
  // the same name failing where no such file exists.
  fs::copy_file(JASK_MODULE_PATH, folder / "Jask.aaxplugin");
  ASSERT_EQ(Run({"--module", "Jask.aaxplugin", "describe"}), 0) << last.err;
  EXPECT_NE(last.out.find("com.Dravik.aax.Jask"), std::string::npos);
}

// A case the host must refuse: exit code 2, a message that names what is wrong in the user's
// words, and nothing left at a final name nor any temporary file beside it.
struct Refusal
{
  // The test's name, which gtest takes from the name generator at the end of the instantiation.
  const char* name;
  std::vector<std::string> arguments;
  const char* message;

  // gtest prints a failing parameter with this, showing the argument list instead of raw bytes.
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
  // Every case gets the same folder of fixtures, so each refusal is also checked to leave all of
  // them in place.
  WriteWave("in.wav", 2, 44100, 1000);
  WriteWave("three.wav", 3, 44100, 100);
  // 7999 and 384001 Hz lie just outside the accepted 8000 to 384000.
  WriteWave("slow.wav", 1, 7999, 100);
  WriteWave("fast.wav", 1, 384001, 100);
  std::ofstream(folder / "bad.state") << "nonsense";
  // 2u << 20 is 2 MiB of text, more than state show accepts as a chunk.
  std::ofstream(folder / "big.state") << std::string(2u << 20, 'x');
  // An eight-byte head and 108 zero bytes. Used where --state-in and --state-out both name it, so
  // the shared name is what gets refused.
  std::ofstream(folder / "good.state")
      << std::string("JSK1\x6c\0\0\0", 8) << std::string(108, '\0');
  fs::create_directory(folder / "folder.state");
  fs::create_directory(folder / "folder.wav");
  // link.wav points at in.wav, so OutputOverLinkedInput must see through the link to the input.
  fs::create_symlink("in.wav", folder / "link.wav");
  fs::create_symlink("/dev/zero", folder / "zero.state");
  ASSERT_EQ(mkfifo((folder / "fifo.state").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((folder / "fifo.wav").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((folder / "fifo.png").c_str(), 0600), 0);
  // A link to a fifo, so the host must check what a link leads to and not only the link itself.
  fs::create_symlink("fifo.state", folder / "fifo-link.wav");
  // A link to itself, which the system refuses to follow, reporting too many levels of symbolic
  // links.
  fs::create_symlink("loop.wav", folder / "loop.wav");
  // A socket's file stays after the socket is closed.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (folder / "socket.state").string();
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(socketFd, 0);
  // Binding creates the socket file in the folder, and the file stays after close, giving a name
  // that is neither a regular file nor a folder.
  ASSERT_EQ(bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(socketFd);
  // At 384000 Hz a long tail is cheap to ask for: WavTooLong's 1400 seconds give 384000 × 1400 +
  // 100 = 537600100 frames, and AiffTooLong's 700 give 268800100.
  WriteWave("fast-long.wav", 2, 384000, 100);
  // A file with no frames, for the FLAC output that cannot be empty.
  WriteWave("silent.wav", 2, 44100, 0, SF_FORMAT_WAV | SF_FORMAT_PCM_24);
  WriteNonFinite("nan.wav");
  WriteWave("whole.flac", 2, 44100, 5000, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
  // Keeps 60% of the FLAC, cutting it inside its audio.
  Damage("whole.flac", "cut.flac", Read("whole.flac").size() * 6 / 10);
  // Keeps the whole length but changes 64 bytes at the middle.
  Damage("whole.flac", "flipped.flac", Read("whole.flac").size(), 64);
  // 40 bytes leave only part of the FLAC's start.
  Damage("whole.flac", "head.flac", 40);
  WriteWave("whole.aiff", 2, 44100, 100, SF_FORMAT_AIFF | SF_FORMAT_PCM_16);
  Damage("whole.aiff", "head.aiff", 40);
  WriteWave("whole.ogg", 2, 44100, 20000, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
  Damage("whole.ogg", "cut.ogg", Read("whole.ogg").size() / 2);
  // 20 bytes cut the WAV header short; the next line keeps 0 bytes for an empty file.
  Damage("in.wav", "head.wav", 20);
  Damage("in.wav", "empty.wav", 0);
  std::ofstream(folder / "text.wav") << "hello";
  // Taken once every fixture exists; the run must leave the listing the same, so neither an output
  // nor a temporary file remains.
  const std::vector<std::string> before = Files();

  // Exit code 2 marks a refusal; the error text is printed if the code differs.
  EXPECT_EQ(Run(GetParam().arguments), 2) << last.err;
  EXPECT_NE(last.err.find(GetParam().message), std::string::npos) << last.err;
  // Nothing of libsndfile's own sentences.
  for (const char* unwanted :
       {".partial-", "No Error", "System error", "rror :", "internal error", "rror in "})
    EXPECT_EQ(last.err.find(unwanted), std::string::npos) << last.err;
  EXPECT_EQ(Files(), before);
}

// Shared by the editor cases, each of which needs --snapshot.
const std::string kSnapshot = "--snapshot";

// Each case is named by its Refusal::name, so gtest reports a failing case by that name.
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
                "--automate \"HPF\"=20:500: 500 is out of range: it goes from 20 to 100"},
        Refusal{"SweepBetweenSteps",
                {"render", "in.wav", "out.wav", "--automate", "Bypass=0:0.5"},
                "--automate \"Bypass\"=0:0.5: \"Bypass\" cannot hold 0.5 (its nearest steps "
                "are 0 and 1)"},
        Refusal{"NoNameNear",
                {"render", "in.wav", "out.wav", "--set", "Zzzzzzzzzzzz=1"},
                "no parameter named \"Zzzzzzzzzzzz\". The parameters are \"Dry Gain\", "},
        Refusal{"TheNamesEndInAFullStop",
                {"render", "in.wav", "out.wav", "--set", "Decay=3"},
                ", \"High Gain\", \"Bypass\".\n"},
        Refusal{"Unreadable",
                {"render", "missing.wav", "out.wav"},
                "cannot read missing.wav: No such file or directory"},
        Refusal{"NotAudio",
                {"render", "bad.state", "out.wav"},
                "cannot read bad.state: not an audio file of a kind the host reads"},
        Refusal{"NotTheAudioItsNameSays",
                {"render", "text.wav", "out.wav"},
                "cannot read text.wav: not a WAV file, or its header is damaged"},
        Refusal{"EmptyInput", {"render", "empty.wav", "out.wav"}, "empty.wav: the file is empty"},
        Refusal{"WavCutInItsHeader",
                {"render", "head.wav", "out.wav"},
                "cannot read head.wav: a WAV file that is damaged: its header is broken or cut "
                "short"},
        Refusal{"AiffCutInItsHeader",
                {"render", "head.aiff", "out.wav"},
                "cannot read head.aiff: an AIFF file that is damaged: its header is broken or "
                "cut short"},
        Refusal{"FlacCutInItsHeader",
                {"render", "head.flac", "out.wav"},
                "cannot read head.flac: a FLAC file that is damaged: its stream is broken or cut "
                "short near its start"},
        Refusal{"FlacCutShort",
                {"render", "cut.flac", "out.wav"},
                "cannot read cut.flac: a FLAC file that is damaged"},
        Refusal{"FlacDamagedInside",
                {"render", "flipped.flac", "out.wav"},
                "its stream is broken or cut short"},
        Refusal{"SweepOverAStreamCutShort",
                {"render", "cut.ogg", "out.wav", "--automate", "Wet Gain=0:-60"},
                "the length of cut.ogg is not known"},
        Refusal{"WavTooLong",
                {"render", "fast-long.wav", "out.wav", "--tail", "1400"},
                "out.wav: the render is 537600100 frames long, and a WAV file of 32-bit float "
                "samples holds at most 536870901 stereo frames (4 GiB, as far as its 32-bit "
                "sizes count); write .w64, .rf64 or .caf, which hold any length"},
        Refusal{"AiffTooLong",
                {"render", "fast-long.wav", "out.aiff", "--tail", "700"},
                "holds at most 268435447 stereo frames (2 GiB"},
        Refusal{"EmptyFlac",
                {"render", "silent.wav", "out.flac"},
                "out.flac: the render has no frames, and a FLAC file of 24-bit integer samples "
                "cannot be empty: it would not read back as one"},
        Refusal{"NonFiniteIntoFlac",
                {"render", "nan.wav", "out.flac"},
                "cannot write out.flac: nan.wav holds samples that are not finite numbers (NaN or "
                "infinity; 3 so far), which the effect passes on, and a FLAC file of 24-bit "
                "integer samples cannot hold them"},
        Refusal{"NonFiniteIntoOgg",
                {"render", "nan.wav", "out.ogg", "--master-bypass"},
                "and an Ogg Vorbis file cannot hold them; a .wav file keeps them as 32-bit float"},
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
        Refusal{"StateOutIsAFolder",
                {"render", "in.wav", "out.wav", "--state-out", "folder.state"},
                "cannot write folder.state: it is a folder"},
        Refusal{"OutputIsAFifo",
                {"render", "in.wav", "fifo.wav"},
                "cannot write fifo.wav: it is not a regular file"},
        Refusal{"OutputLinksToAFifo",
                {"render", "in.wav", "fifo-link.wav"},
                "cannot write fifo-link.wav: it is not a regular file"},
        Refusal{"OutputIsALinkLoop",
                {"render", "in.wav", "loop.wav"},
                "cannot write loop.wav: Too many levels of symbolic links"},
        Refusal{"StateOutIsAFifo",
                {"render", "in.wav", "out.wav", "--state-out", "fifo.state"},
                "cannot write fifo.state: it is not a regular file"},
        Refusal{"StateOutIsASocket",
                {"render", "in.wav", "out.wav", "--state-out", "socket.state"},
                "cannot write socket.state: it is not a regular file"},
        Refusal{"DemoIntoAFifo", {"demo", "fifo.wav"}, "cannot write fifo.wav: it is not a"},
        Refusal{"SnapshotIsAFifo",
                {"editor", kSnapshot, "fifo.png"},
                "cannot write fifo.png: it is not a regular file"},
        Refusal{"EditorStateOutIsASocket",
                {"editor", kSnapshot, "x.png", "--state-out", "socket.state"},
                "cannot write socket.state: it is not a regular file"},
        Refusal{"EmptyStateOut",
                {"render", "in.wav", "out.wav", "--state-out", ""},
                "--state-out is an empty name"},
        Refusal{"EditorEmptyStateOut",
                {"editor", kSnapshot, "x.png", "--state-out", ""},
                "--state-out is an empty name"},
        Refusal{"EmptyIn", {"render", "", "out.wav"}, "IN is an empty name"},
        Refusal{"EmptyOut", {"render", "in.wav", ""}, "OUT is an empty name"},
        Refusal{"EmptyStateIn",
                {"render", "in.wav", "out.wav", "--state-in", ""},
                "--state-in is an empty name"},
        Refusal{"EmptyModule", {"--module", "", "describe"}, "--module is an empty name"},
        Refusal{"EmptyStateFile", {"state", "show", ""}, "FILE is an empty name"},
        Refusal{"EmptyDemoOut", {"demo", ""}, "OUT is an empty name"},
        Refusal{"StateBelowAFile",
                {"render", "in.wav", "out.wav", "--state-out", "in.wav/x.state"},
                "cannot write in.wav/x.state: Not a directory"},
        // Not even root makes files there.
        Refusal{"FolderNobodyWrites",
                {"render", "in.wav", "/sys/jask-out.wav"},
                "cannot write /sys/jask-out.wav: "},
        Refusal{"NameTooLong",
                {"render", "in.wav", std::string(252, 'n') + ".wav"},
                "File name too long"},
        Refusal{"StateShowZero", {"state", "show", "zero.state"}, "not a regular file"},
        Refusal{"StateShowDevice", {"state", "show", "/dev/zero"}, "not a regular file"},
        Refusal{"StateShowFifo", {"state", "show", "fifo.state"}, "not a regular file"},
        Refusal{"StateShowFolder", {"state", "show", "folder.state"}, "it is a folder"},
        Refusal{"StateShowHuge", {"state", "show", "big.state"}, "more than any chunk"},
        Refusal{"StateInFifo",
                {"render", "in.wav", "out.wav", "--state-in", "fifo.state"},
                "not a regular file"},
        Refusal{"BadModule",
                {"--module", "in.wav", "describe"},
                "cannot load in.wav: it is not a shared library for this system (invalid ELF "
                "header)"},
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
        Refusal{"HostSetOutOfRange",
                {"editor", kSnapshot, "x.png", "--host-set", "Decay Time=7"},
                "--host-set \"Decay Time\"=7: 7 is out of range: it goes from 0.1 to 6"},
        Refusal{"HostSetBetweenSteps",
                {"editor", kSnapshot, "x.png", "--host-set", "Bypass=0.5"},
                "\"Bypass\" cannot hold 0.5"},
        Refusal{"OptionTwice",
                {"render", "in.wav", "out.wav", "--block", "1", "--block", "2"},
                "--block is given 2 times (\"1\", \"2\"); give it once"},
        Refusal{"OptionWithoutValue",
                {"render", "in.wav", "out.wav", "--tail"},
                "--tail is missing its value (--tail SECONDS: "},
        Refusal{"SwitchWithValue",
                {"render", "in.wav", "out.wav", "--master-bypass=abc"},
                "--master-bypass is a switch: give it alone"},
        Refusal{"DashedFileName",
                {"render", "-in.wav", "out.wav"},
                "render has no option -in.wav: to name a file that starts with a dash, write "
                "./-in.wav, or put -- before it"},
        Refusal{"UnknownStateCommand",
                {"state", "bogus"},
                "state has no command bogus; its one command is show"},
        Refusal{"ValueTooNearZero",
                {"render", "in.wav", "out.wav", "--set", "Drive=1e-400"},
                "the value of Drive is out of range: 1e-400 is too close to 0 to hold"},
        Refusal{"ScaleOutOfRange",
                {"editor", kSnapshot, "x.png", "--scale", "2.01"},
                "--scale is 2.01; it can be 0.5 to 2.0"},
        Refusal{"EditorUnknownName",
                {"editor", kSnapshot, "x.png", "--click", "Bypas"},
                "did you mean \"Bypass\"?"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every container, at the sizes where a header written before the samples and one written
// after them can disagree: each render reads back with exactly its frames and, but for the lossy
// Vorbis, its samples; or it is refused.
class TinyRenders : public HostCommand, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(TinyRenders, ReadBackWithExactlyTheirFramesAndSamples)
{
  const std::string extension = GetParam();
  // Vorbis is lossy, so its samples are not compared; only its frame and channel counts are.
  const bool lossy = extension == "ogg" || extension == "oga";
  for (const int channels : {1, 2})
    for (const int frames : {0, 1, 2, 3, 4, 5, 6, 7, 64, 1000})
    {
      SCOPED_TRACE(std::to_string(channels) + " channels, " + std::to_string(frames) + " frames");
      // 24-bit samples pass through every lossless container unchanged.
      WriteWave("in.wav", channels, 44100, frames, SF_FORMAT_WAV | SF_FORMAT_PCM_24);
      const std::string out = "out." + extension;
      // Master bypass passes the input through unchanged, so any change in the samples comes from
      // the container.
      const int code = Run({"render", "in.wav", out, "--master-bypass"});
      // An empty FLAC is refused, and in.wav must be the only file left.
      if (frames == 0 && extension == "flac")
      {
        EXPECT_EQ(code, 2);
        EXPECT_NE(last.err.find("the render has no frames"), std::string::npos) << last.err;
        EXPECT_EQ(Files(), std::vector<std::string>{"in.wav"});
        continue;
      }
      ASSERT_EQ(code, 0) << last.err;
      SF_INFO info{};
      SNDFILE* file = sf_open((folder / out).c_str(), SFM_READ, &info);
      ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
      EXPECT_EQ(info.frames, frames);
      EXPECT_EQ(info.channels, channels);
      // Room for 8 frames more than expected: a header claiming extra frames would show in the
      // count read.
      std::vector<float> samples(static_cast<std::size_t>(frames + 8) * channels);
      EXPECT_EQ(sf_readf_float(file, samples.data(), frames + 8), frames);
      sf_close(file);
      samples.resize(static_cast<std::size_t>(frames) * channels);
      const std::vector<float> input = Samples("in.wav");
      // libsndfile scales floats to 24-bit integers by 2^23 - 1 and back by 2^23: FLAC's
      // samples may lie one step off.
      const float step = extension == "flac" ? 1.0f / 8388608.0f : 0.0f;
      for (std::size_t i = 0; i < samples.size() && !lossy; ++i)
        ASSERT_NEAR(samples[i], input[i], step) << i;
      // Removed so the next size starts with only in.wav, as the empty-FLAC check requires.
      fs::remove(folder / out);
    }
}

// Each extension is tried as its own case, named after the extension.
INSTANTIATE_TEST_SUITE_P(Containers, TinyRenders,
                         ::testing::Values("wav", "wave", "aif", "aiff", "aifc", "flac", "ogg",
                                           "oga", "caf", "au", "snd", "w64", "rf64"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(HostCommand, NonFiniteInputSamplesAreCountedAndKeptInFloat)
{
  WriteNonFinite("nan.wav");
  ASSERT_EQ(Run({"render", "nan.wav", "out.wav", "--master-bypass"}), 0) << last.err;
  // Under master bypass the warning counts the three non-finite samples and names the output that
  // holds them.
  EXPECT_EQ(last.err, "jask-host: warning: 3 samples of nan.wav are not finite numbers (NaN or "
                      "infinity); they went into the effect as they came, and out.wav holds what "
                      "came of them\n");
  const std::vector<float> in = Samples("nan.wav");
  const std::vector<float> out = Samples("out.wav");
  ASSERT_EQ(out.size(), in.size());
  // memcmp compares bits, since a NaN never equals itself and comparing the vectors would fail.
  EXPECT_EQ(std::memcmp(out.data(), in.data(), in.size() * sizeof(float)), 0);

  // Through the effect the warning is the same, whatever the reverb makes of them.
  ASSERT_EQ(Run({"render", "nan.wav", "out.caf", "--tail", "0.5"}), 0) << last.err;
  EXPECT_NE(last.err.find("warning: 3 samples of nan.wav are not finite numbers"),
            std::string::npos)
      << last.err;
}

// A WAV file as a program writing into a pipe makes it: its sizes the largest there are, since
// it cannot go back to fill them in.
std::string StreamedWave(std::string bytes)
{
  // Offset 4 holds the RIFF size, and the four bytes after the "data" tag hold the data size; all
  // ones in both is what a writer that cannot seek back leaves.
  for (const std::size_t at : {std::size_t{4}, bytes.find("data") + 4})
    bytes.replace(at, 4, "\xff\xff\xff\xff");
  return bytes;
}

TEST_F(HostCommand, AnInputFromAPipeHasNoLengthToSweepOverOrToJudgeItsSizeBy)
{
  WriteWave("in.wav", 2, 44100, 3000);
  std::ofstream(folder / "streamed.wav", std::ios::binary) << StreamedWave(Read("in.wav"));
  // Pipes the file through cat into the host's standard input, so the host sees a stream with no
  // length; "$0" expands to the host's path, passed as the first argument after the script.
  auto piped = [this](const std::string& options)
  {
    last = RunHost(
        "/bin/sh",
        {"-c", "cat streamed.wav | \"$0\" render /dev/stdin out.wav " + options, JASK_HOST_PATH},
        {folder.string()});
    return last.exitCode;
  };
  // Its header claims 1,073,741,823 frames, more than a WAV file of float samples holds.
  ASSERT_EQ(piped(""), 0) << last.err;
  // The host reads until the stream ends and writes exactly the 3000 frames the stream holds.
  EXPECT_EQ(Samples("out.wav").size(), 2u * 3000);
  fs::remove(folder / "out.wav");

  // A sweep needs the input's length to spread over, and a stream cannot give it, so the run is
  // refused.
  EXPECT_EQ(piped("--automate 'Dry Gain=-192:0'"), 2);
  EXPECT_NE(last.err.find("--automate spreads its sweep over the input, and the length of "
                          "/dev/stdin is not known"),
            std::string::npos)
      << last.err;
  // The refused run leaves no output, only the two fixtures.
  EXPECT_EQ(Files(), (std::vector<std::string>{"in.wav", "streamed.wav"}));

  // Read from the file itself, the same header is measured against the file's length.
  ASSERT_EQ(Run({"render", "streamed.wav", "out.wav", "--automate", "Dry Gain=-192:0"}), 0)
      << last.err;
  // Read as a file, the oversized header gives way to the file's real length, so the sweep
  // renders.
  EXPECT_EQ(Samples("out.wav").size(), 2u * 3000);
}

TEST_F(HostCommand, EveryCommandHasItsOwnUsage)
{
  ASSERT_EQ(Run({"render", "--help"}), 0) << last.err;
  EXPECT_NE(last.out.find("Usage: jask-host render [OPTIONS] IN OUT"), std::string::npos)
      << last.out;
  // The render usage lists each parameter with its unit and range in aligned columns.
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
  // state show has its own usage, reached with --help after both words.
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
  // The same facts come out as JSON with --json, starting at the opening brace.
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
  // With no name, demo writes jask-demo.wav in the working folder and nothing else.
  EXPECT_EQ(Files(), std::vector<std::string>{"jask-demo.wav"});
  const std::string text = last.out;
  EXPECT_NE(text.find("settings: \"Decay Time\" 5.00 sec, \"Pre-Delay\" 30.00 ms, \"Wet Gain\" "
                      "-6.00 dB"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("input:  peak"), std::string::npos) << text;
  EXPECT_NE(text.find("output: peak"), std::string::npos) << text;
  // Demo reports the input and output peaks, and that no sample needed clipping.
  EXPECT_NE(text.find("so nothing was clipped"), std::string::npos) << text;
}

} // namespace
