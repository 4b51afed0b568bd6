#pragma once

// Starts jask-host as a user would, with its arguments as given (no shell between), in a
// folder of the caller's choice, and gives back its exit code, what it printed and what it
// cost. The one way the tests and the benchmarks run the host.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

struct HostRun
{
  int exitCode = -1; // -1 when the host did not run or did not exit by itself
  std::string out;
  std::string err;
  double cpuSeconds = 0.0; // user and system time of the host's process
  double systemSeconds = 0.0;
  double wallSeconds = 0.0;
};

struct HostOptions
{
  std::string folder;            // where the host runs; empty for the caller's own folder
  bool keepStreams = true;       // false sends its output to /dev/null
  double timeoutSeconds = 300.0; // then the host is killed, as one that hangs
};

inline std::string ReadWholeFile(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

inline HostRun RunHost(const std::string& host, const std::vector<std::string>& arguments,
                       const HostOptions& options = {})
{
  HostRun run;
  char streams[] = "/tmp/jask-host-streams-XXXXXX";
  if (mkdtemp(streams) == nullptr)
    return run;
  const std::string outPath = std::string(streams) + "/out";
  const std::string errPath = std::string(streams) + "/err";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!options.folder.empty())
    posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());
  const char* out = options.keepStreams ? outPath.c_str() : "/dev/null";
  const char* err = options.keepStreams ? errPath.c_str() : "/dev/null";
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out, O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err, O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);

  std::vector<std::string> words = {host};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, host.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned == 0)
  {
    int status = 0;
    rusage usage{};
    const auto deadline = start + std::chrono::duration<double>(options.timeoutSeconds);
    while (wait4(child, &status, WNOHANG, &usage) == 0)
    {
      if (std::chrono::steady_clock::now() > deadline)
      {
        kill(child, SIGKILL);
        wait4(child, &status, 0, &usage);
        break;
      }
      usleep(2000);
    }
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.systemSeconds = static_cast<double>(usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_stime.tv_usec) * 1e-6;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  if (options.keepStreams)
  {
    run.out = ReadWholeFile(outPath);
    run.err = ReadWholeFile(errPath);
  }
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  rmdir(streams);
  return run;
}
