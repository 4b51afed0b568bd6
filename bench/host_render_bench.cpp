// Renders a 60 s stereo file at 44,100 Hz through `jask-host render`, as a user would: at block
// sizes 512 and 32, and with the master bypass engaged, which leaves the host's own cost. Each
// figure is the median over the runs of the CPU seconds (user and system) of the process.
//
//   jask-host-bench [--runs N] [--baseline OTHER_HOST]
//
// JASK_BENCH_SHORT=1 in the environment renders 5 s instead, once, to show the bench works.
//
// With a baseline, the two hosts run in turn, each scenario interleaved and the order swapped
// every run, through the same module; the bench reports each median, their ratio, and whether
// the two outputs are the same bytes.
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/host_process.h"
#include "support/test_noise.h"

namespace
{

constexpr int kSampleRate = 44100;

bool WriteNoise(const std::string& path, int seconds)
{
  SF_INFO info{};
  info.channels = 2;
  info.samplerate = kSampleRate;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr)
    return false;
  TestNoise noise(1);
  std::vector<float> block(2 * 4096);
  const long long total = static_cast<long long>(seconds) * kSampleRate;
  for (long long written = 0; written < total;)
  {
    const long long frames = std::min<long long>(4096, total - written);
    for (long long i = 0; i < 2 * frames; ++i)
      block[static_cast<std::size_t>(i)] = 0.25f * noise.Next();
    sf_writef_float(file, block.data(), frames);
    written += frames;
  }
  return sf_close(file) == 0;
}

struct Scenario
{
  const char* name;
  std::vector<std::string> options;
};

double Median(std::vector<double> values)
{
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

struct Figures
{
  std::vector<double> cpu;
  std::vector<double> system;
  std::vector<double> wall;
};

} // namespace

int main(int argc, char** argv)
{
  std::string baseline;
  int runs = 1;
  const bool brief = std::getenv("JASK_BENCH_SHORT") != nullptr;
  const int seconds = brief ? 5 : 60;
  for (int i = 1; i < argc; ++i)
  {
    const std::string argument = argv[i];
    if (argument == "--baseline" && i + 1 < argc)
      baseline = argv[++i];
    else if (argument == "--runs" && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else
    {
      std::fprintf(stderr, "usage: %s [--runs N] [--baseline OTHER_HOST]\n", argv[0]);
      return 2;
    }
  }

  char folder[] = "/tmp/jask-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr)
    return 1;
  const std::string input = std::string(folder) + "/in.wav";
  if (brief)
    runs = 1;
  if (!WriteNoise(input, seconds))
  {
    std::fprintf(stderr, "cannot write %s\n", input.c_str());
    return 1;
  }

  const Scenario scenarios[] = {{"block 512", {"--block", "512"}},
                                {"block 32", {"--block", "32"}},
                                {"master bypass", {"--block", "512", "--master-bypass"}}};
  std::vector<std::string> hosts = {JASK_HOST_PATH};
  if (!baseline.empty())
    hosts.push_back(baseline);
  std::vector<std::vector<Figures>> figures(std::size(scenarios),
                                            std::vector<Figures>(hosts.size()));
  std::vector<bool> sameBytes(std::size(scenarios), true);
  int status = 0;

  for (int run = 0; run < runs; ++run)
    for (std::size_t s = 0; s < std::size(scenarios); ++s)
    {
      std::vector<std::string> outputs;
      for (std::size_t k = 0; k < hosts.size(); ++k)
      {
        // Every other run the baseline goes first, so a drifting machine favours neither.
        const std::size_t h = run % 2 == 0 ? k : hosts.size() - 1 - k;
        const std::string output = std::string(folder) + "/out" + std::to_string(h) + ".wav";
        std::vector<std::string> arguments = {"--module", JASK_MODULE_PATH, "render", input,
                                              output};
        arguments.insert(arguments.end(), scenarios[s].options.begin(), scenarios[s].options.end());
        HostOptions options;
        options.keepStreams = false;
        const HostRun result = RunHost(hosts[h], arguments, options);
        if (result.exitCode != 0)
        {
          std::fprintf(stderr, "%s render failed (%s)\n", hosts[h].c_str(), scenarios[s].name);
          status = 1;
        }
        figures[s][h].cpu.push_back(result.cpuSeconds);
        figures[s][h].system.push_back(result.systemSeconds);
        figures[s][h].wall.push_back(result.wallSeconds);
        outputs.push_back(output);
      }
      if (outputs.size() == 2)
        sameBytes[s] = sameBytes[s] && ReadWholeFile(outputs[0]) == ReadWholeFile(outputs[1]);
      for (const std::string& output : outputs)
        std::remove(output.c_str());
    }
  std::remove(input.c_str());
  rmdir(folder);

  std::printf("%d s of stereo noise at %d Hz through jask-host render; medians of %d run%s, CPU "
              "seconds (user + system)\n",
              seconds, kSampleRate, runs, runs == 1 ? "" : "s");
  for (std::size_t s = 0; s < std::size(scenarios); ++s)
  {
    const Figures& now = figures[s][0];
    std::printf("%-14s CPU %.3f s (system %.3f s), wall %.3f s, real-time factor %.0f",
                scenarios[s].name, Median(now.cpu), Median(now.system), Median(now.wall),
                seconds / Median(now.wall));
    if (hosts.size() == 2)
    {
      const Figures& old = figures[s][1];
      std::printf("; baseline CPU %.3f s (system %.3f s); ratio %.3f; output %s", Median(old.cpu),
                  Median(old.system), Median(now.cpu) / Median(old.cpu),
                  sameBytes[s] ? "the same bytes" : "DIFFERS");
      if (!sameBytes[s])
        status = 1;
    }
    std::printf("\n");
  }
  return status;
}
