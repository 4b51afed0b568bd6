// Renders a 60 s stereo file at 44,100 Hz through `jask-host render`, as a user would, and
// reports the wall and CPU seconds of that process and its real-time factor.
#include <sndfile.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace
{

constexpr int kSampleRate = 44100;
constexpr int kSeconds = 60;

bool WriteNoise(const std::string& path)
{
  SF_INFO info{};
  info.channels = 2;
  info.samplerate = kSampleRate;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr)
    return false;
  std::vector<float> block(2 * 4096);
  std::uint32_t state = 1;
  for (long long written = 0; written < static_cast<long long>(kSeconds) * kSampleRate;)
  {
    const long long frames =
        std::min<long long>(4096, static_cast<long long>(kSeconds) * kSampleRate - written);
    for (long long i = 0; i < 2 * frames; ++i)
    {
      state = state * 1664525u + 1013904223u;
      block[static_cast<std::size_t>(i)] =
          0.25f * (static_cast<float>(state >> 8) / 8388608.0f - 1.0f);
    }
    sf_writef_float(file, block.data(), frames);
    written += frames;
  }
  return sf_close(file) == 0;
}

} // namespace

int main(int argc, char** argv)
{
  const std::string host = argc > 1 ? argv[1] : JASK_HOST_PATH;
  char folder[] = "/tmp/jask-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr)
    return 1;
  const std::string input = std::string(folder) + "/in.wav";
  const std::string output = std::string(folder) + "/out.wav";
  if (!WriteNoise(input))
  {
    std::fprintf(stderr, "cannot write %s\n", input.c_str());
    return 1;
  }

  std::vector<std::string> arguments = {host, "render", input, output};
  std::vector<char*> argvChild;
  for (std::string& argument : arguments)
    argvChild.push_back(argument.data());
  argvChild.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, host.c_str(), nullptr, nullptr, argvChild.data(), environ) != 0)
  {
    std::fprintf(stderr, "cannot run %s\n", host.c_str());
    return 1;
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  std::remove(input.c_str());
  std::remove(output.c_str());
  rmdir(folder);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
  {
    std::fprintf(stderr, "jask-host render failed\n");
    return 1;
  }
  std::printf("rendered %d s of stereo audio at %d Hz through jask-host render\n", kSeconds,
              kSampleRate);
  std::printf("wall %.3f s, CPU %.3f s, real-time factor %.1f (audio seconds per wall second)\n",
              wall, cpu, kSeconds / wall);
  return 0;
}
