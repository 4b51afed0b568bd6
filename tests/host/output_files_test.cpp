/*
 * Runs the host executable in a scratch folder that holds a short click file, and checks what its
 * file-writing commands leave behind. Nothing is left after a signal or a file-size limit.
 * Replaced files keep their permissions, links stay links, and names up to the file system's
 * maximum length are written. A failing exit with a message follows when standard output cannot be
 * written. The fixture writes the input, runs the host with the folder as its location, and keeps
 * the last run for failure messages. FilesBelow lists everything left, so any stray temporary file
 * fails the comparison.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/host_process.h"
#include "support/scratch_folder.h"

// What becomes of the files a command writes when they are already there, links, long names,
// or when the command is interrupted; and what it says when its report cannot be printed.
namespace
{

namespace fs = std::filesystem;

class HostOutputs : public ScratchFolderTest
{
protected:
  HostOutputs() : ScratchFolderTest("jask-outputs-test") {}

  void SetUp() override
  {
    ScratchFolderTest::SetUp();
    // A short mono input at the lowest rate: long renders come from --tail.
    SF_INFO info{};
    info.channels = 1;
    info.samplerate = 8000;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open((folder / "in.wav").c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    // Ten clicks of 0.5, one every 100 frames in 800 frames: a tenth of a second at 8000 Hz.
    std::vector<float> clicks(800, 0.0f);
    for (std::size_t i = 0; i < clicks.size(); i += 100)
      clicks[i] = 0.5f;
    sf_writef_float(file, clicks.data(), static_cast<sf_count_t>(clicks.size()));
    sf_close(file);
  }

  HostOptions Here() const
  {
    HostOptions options;
    options.folder = folder.string();
    return options;
  }

  int Run(const std::vector<std::string>& arguments, const HostOptions& options)
  {
    last = RunHost(JASK_HOST_PATH, arguments, options);
    return last.exitCode;
  }
  int Run(const std::vector<std::string>& arguments) { return Run(arguments, Here()); }

  // Every entry below the folder, hidden temporary files included.
  std::vector<std::string> FilesBelow() const
  {
    std::vector<std::string> names;
    // Paths are made relative and sorted, so they compare equal to a literal list whatever order
    // the directory yields.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      names.push_back(entry.path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  mode_t Mode(const std::string& name) const
  {
    struct stat info
    {
    };
    EXPECT_EQ(stat((folder / name).c_str(), &info), 0) << name;
    // Only the permission bits, setuid, setgid and sticky included, so the file type bits never
    // enter a comparison.
    return info.st_mode & 07777;
  }

  // Holds the most recent run so assertions can print its standard error.
  HostRun last;
};

class InterruptedRender : public HostOutputs, public ::testing::WithParamInterface<int>
{
};

TEST_P(InterruptedRender, LeavesNoTemporaryFileAndExitsWith128PlusTheSignal)
{
  const int signal = GetParam();
  // An hour of tail at 8000 Hz: about 115 MB, far more than is written before the signal.
  const StartedHost host =
      StartHost(JASK_HOST_PATH, {"render", "in.wav", "out.wav", "--tail", "3600"}, Here());
  ASSERT_GT(host.pid, 0);
  // Sent once the render is writing its temporary file.
  bool writing = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  // Polls every 5 ms, for up to 120 s, for a non-empty file whose name starts with
  // ".out.wav.partial-". The signal therefore arrives mid-write rather than before the output
  // exists.
  while (!writing && std::chrono::steady_clock::now() < deadline)
  {
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().filename().string().rfind(".out.wav.partial-", 0) == 0 &&
          entry.file_size() > 0)
        writing = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(writing);
  kill(host.pid, signal);
  const HostRun run = FinishHost(host);
  // For example, SIGINT is 2, so the expected exit code is 130; SIGTERM is 15, so it is 143.
  EXPECT_EQ(run.exitCode, 128 + signal) << run.err;
  // Only the input remains: neither the partial file nor out.wav exists.
  EXPECT_EQ(FilesBelow(), std::vector<std::string>{"in.wav"});
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedRender, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST_F(HostOutputs, AFileSizeLimitFailsTheRenderAndLeavesNothing)
{
  // A minute of tail is about 1.9 MB.
  HostOptions limited = Here();
  // 1 << 20 is 1048576 bytes, so the render passes the limit before it finishes.
  limited.fileSizeLimit = 1 << 20;
  EXPECT_EQ(Run({"render", "in.wav", "out.wav", "--tail", "60", "--state-out", "s.state"}, limited),
            2)
      << last.err;
  EXPECT_NE(last.err.find("cannot write out.wav: file too large"), std::string::npos) << last.err;
  // Neither out.wav nor the s.state asked for by --state-out is present afterwards.
  EXPECT_EQ(FilesBelow(), std::vector<std::string>{"in.wav"});
}

TEST_F(HostOutputs, AReplacedFileKeepsItsPermissionsAndANewOneGetsTheUsualOnes)
{
  ASSERT_EQ(Run({"render", "in.wav", "out.wav", "--state-out", "s.state"}), 0) << last.err;
  // umask can only be read by setting it, so it is set to 0 and restored at once.
  const mode_t mask = umask(0);
  umask(mask);
  // New files get 0666 less the umask, for example 0644 under a umask of 022.
  EXPECT_EQ(Mode("out.wav"), 0666 & ~mask);
  EXPECT_EQ(Mode("s.state"), 0666 & ~mask);

  // 0444 shows that a read-only file is still replaced and keeps its read-only mode.
  for (const mode_t mode : {0600, 0640, 0444})
  {
    fs::permissions(folder / "out.wav", static_cast<fs::perms>(mode));
    fs::permissions(folder / "s.state", static_cast<fs::perms>(mode));
    ASSERT_EQ(Run({"render", "in.wav", "out.wav", "--state-out", "s.state"}), 0) << last.err;
    EXPECT_EQ(Mode("out.wav"), mode);
    EXPECT_EQ(Mode("s.state"), mode);
  }
  // Repeated replacements leave no temporary files behind.
  EXPECT_EQ(FilesBelow(), (std::vector<std::string>{"in.wav", "out.wav", "s.state"}));
}

TEST_F(HostOutputs, ALinkIsWrittenThroughAndStaysALink)
{
  fs::create_directory(folder / "takes");
  ASSERT_EQ(Run({"render", "in.wav", "takes/first.wav", "--state-out", "takes/first.state"}), 0)
      << last.err;
  // The first render's bytes are the reference that later renders through the links must
  // reproduce.
  const std::string rendered = ReadWholeFile((folder / "takes/first.wav").string());
  const std::string saved = ReadWholeFile((folder / "takes/first.state").string());
  // The targets are emptied, so matching content afterwards proves the render wrote through each
  // link into its target.
  fs::resize_file(folder / "takes/first.wav", 0);
  fs::resize_file(folder / "takes/first.state", 0);
  fs::create_symlink("takes/first.wav", folder / "out.wav");
  fs::create_symlink("takes/first.state", folder / "s.state");
  // One that names a file still to be made.
  fs::create_symlink("takes/second.wav", folder / "next.wav");

  ASSERT_EQ(Run({"render", "in.wav", "out.wav", "--state-out", "s.state"}), 0) << last.err;
  // Rendering to next.wav creates the link's missing target, takes/second.wav, and leaves the link
  // itself in place.
  ASSERT_EQ(Run({"render", "in.wav", "next.wav"}), 0) << last.err;
  for (const char* link : {"out.wav", "s.state", "next.wav"})
    EXPECT_TRUE(fs::is_symlink(folder / link)) << link;
  // Compared with EXPECT_TRUE, so a mismatch prints no binary file contents.
  EXPECT_TRUE(ReadWholeFile((folder / "takes/first.wav").string()) == rendered);
  EXPECT_TRUE(ReadWholeFile((folder / "takes/first.state").string()) == saved);
  EXPECT_TRUE(ReadWholeFile((folder / "takes/second.wav").string()) == rendered);
  EXPECT_EQ(FilesBelow(),
            (std::vector<std::string>{"in.wav", "next.wav", "out.wav", "s.state", "takes",
                                      "takes/first.state", "takes/first.wav", "takes/second.wav"}));
}

TEST_F(HostOutputs, NamesUpToTheFileSystemsLimitAreWritten)
{
  // _PC_NAME_MAX gives the longest single file name, in bytes, that the folder's file system
  // accepts.
  const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
  ASSERT_GE(limit, 240);
  for (const std::size_t length : {std::size_t{240}, static_cast<std::size_t>(limit)})
  {
    // length - 4 leaves room for ".wav", so the whole name is exactly length bytes.
    const std::string name = std::string(length - 4, 'n') + ".wav";
    ASSERT_EQ(Run({"render", "in.wav", name}), 0) << length << last.err;
    // Again, over the file the first made.
    ASSERT_EQ(Run({"render", "in.wav", name}), 0) << length << last.err;
    EXPECT_EQ(FilesBelow(), (std::vector<std::string>{"in.wav", name}));
    fs::remove(folder / name);
  }
  // The same with letters of two bytes each.
  std::string name;
  // Adds two-byte characters while the name plus ".wav" stays within the limit. With a limit of
  // 255 this gives 125 characters, 250 bytes, and 254 bytes with the extension.
  while (name.size() + 2 + 4 <= static_cast<std::size_t>(limit))
    name += "\xC3\xA9"; // é
  name += ".wav";
  ASSERT_EQ(Run({"render", "in.wav", name}), 0) << last.err;
  EXPECT_EQ(FilesBelow(), (std::vector<std::string>{"in.wav", name}));
}

// A command whose report cannot be printed.
struct Report
{
  const char* name;
  std::vector<std::string> arguments;
};

class UnprintedReport : public HostOutputs, public ::testing::WithParamInterface<Report>
{
};

TEST_P(UnprintedReport, FailsWithAMessage)
{
  // This render makes s.state, so "state show" has a file to print.
  ASSERT_EQ(Run({"render", "in.wav", "out.wav", "--state-out", "s.state"}), 0) << last.err;
  // /dev/full makes every write fail with ENOSPC.
  for (const char* output : {"/dev/full", "-"})
  {
    HostOptions options = Here();
    options.standardOutput = output;
    // Any nonzero exit passes; the message text is what gets checked.
    EXPECT_NE(Run(GetParam().arguments, options), 0) << output;
    EXPECT_NE(last.err.find("jask-host: cannot write to standard output: "), std::string::npos)
        << output << ": " << last.err;
  }
}

// Each case is named after its Report's name field.
INSTANTIATE_TEST_SUITE_P(Commands, UnprintedReport,
                         ::testing::Values(Report{"Describe", {"describe"}},
                                           Report{"DescribeJson", {"describe", "--json"}},
                                           Report{"StateShow", {"state", "show", "s.state"}},
                                           Report{"Editor", {"editor", "--snapshot", "x.png"}},
                                           Report{"Demo", {"demo", "demo.wav"}},
                                           Report{"Help", {"--help"}},
                                           Report{"RenderHelp", {"render", "--help"}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
