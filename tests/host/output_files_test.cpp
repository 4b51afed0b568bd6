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

// What a command says when its report cannot be printed.
namespace
{

namespace fs = std::filesystem;

class HostOutputs : public ::testing::Test
{
protected:
  void SetUp() override
  {
    std::string pattern = (fs::temp_directory_path() / "jask-outputs-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    // A short mono input at the lowest rate: long renders come from --tail.
    SF_INFO info{};
    info.channels = 1;
    info.samplerate = 8000;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open((folder / "in.wav").c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<float> clicks(800, 0.0f);
    for (std::size_t i = 0; i < clicks.size(); i += 100)
      clicks[i] = 0.5f;
    sf_writef_float(file, clicks.data(), static_cast<sf_count_t>(clicks.size()));
    sf_close(file);
  }
  void TearDown() override { fs::remove_all(folder); }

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

  fs::path folder;
  HostRun last;
};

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
  ASSERT_EQ(Run({"render", "in.wav", "out.wav", "--state-out", "s.state"}), 0) << last.err;
  for (const char* output : {"/dev/full", "-"})
  {
    HostOptions options = Here();
    options.standardOutput = output;
    EXPECT_NE(Run(GetParam().arguments, options), 0) << output;
    EXPECT_NE(last.err.find("jask-host: cannot write to standard output: "), std::string::npos)
        << output << ": " << last.err;
  }
}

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
