#pragma once

// Starts jask-host as a user would, with its arguments as given (no shell between), in a
// folder of the caller's choice, and gives back its exit code, what it printed and what it
// cost; or starts it and leaves it running, for a signal to meet it. The one way the tests and
// the benchmarks run the host.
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
  // Standard output goes to this file instead of being kept ("/dev/full"); "-" closes it.
  std::string standardOutput{};
  long long fileSizeLimit = -1; // bytes, as `ulimit -f` sets it; -1 for none
};

inline std::string ReadWholeFile(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A host started and not yet waited for.
struct StartedHost
{
  pid_t pid = -1; // -1 when it did not start
  HostOptions options;
  std::string streams; // the folder that keeps its output
  std::chrono::steady_clock::time_point start;
};

inline StartedHost StartHost(const std::string& host, const std::vector<std::string>& arguments,
                             const HostOptions& options = {})
{
  StartedHost started;
  started.options = options;
  char streams[] = "/tmp/jask-host-streams-XXXXXX";
  if (mkdtemp(streams) == nullptr)
    return started;
  started.streams = streams;
  const std::string outPath = started.streams + "/out";
  const std::string errPath = started.streams + "/err";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!options.folder.empty())
    posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());
  const char* out = options.keepStreams ? outPath.c_str() : "/dev/null";
  const char* err = options.keepStreams ? errPath.c_str() : "/dev/null";
  if (!options.standardOutput.empty())
    out = options.standardOutput.c_str();
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (options.standardOutput == "-")
    posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out, O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err, O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  // The signals the host answers take their default action, even where the tests were started
  // to ignore them (a background job ignores SIGINT).
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ, SIGPIPE})
    sigaddset(&defaults, signal);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> words = {host};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);

  // The child takes the limit with it; the caller's own is back at once.
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  if (options.fileSizeLimit >= 0)
  {
    rlimit limited = before;
    limited.rlim_cur = static_cast<rlim_t>(options.fileSizeLimit);
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  started.start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, host.c_str(), &actions, &attributes, argv.data(), environ) == 0)
    started.pid = child;
  if (options.fileSizeLimit >= 0)
    setrlimit(RLIMIT_FSIZE, &before);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return started;
}

// Waits for a started host to end and gives back what it did.
inline HostRun FinishHost(const StartedHost& started)
{
  HostRun run;
  if (started.pid > 0)
  {
    int status = 0;
    rusage usage{};
    const auto deadline =
        started.start + std::chrono::duration<double>(started.options.timeoutSeconds);
    while (wait4(started.pid, &status, WNOHANG, &usage) == 0)
    {
      if (std::chrono::steady_clock::now() > deadline)
      {
        kill(started.pid, SIGKILL);
        wait4(started.pid, &status, 0, &usage);
        break;
      }
      usleep(2000);
    }
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started.start).count();
    run.systemSeconds = static_cast<double>(usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_stime.tv_usec) * 1e-6;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  if (started.streams.empty())
    return run;
  const std::string outPath = started.streams + "/out";
  const std::string errPath = started.streams + "/err";
  if (started.options.keepStreams)
  {
    run.out = ReadWholeFile(outPath);
    run.err = ReadWholeFile(errPath);
  }
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  rmdir(started.streams.c_str());
  return run;
}

inline HostRun RunHost(const std::string& host, const std::vector<std::string>& arguments,
                       const HostOptions& options = {})
{
  return FinishHost(StartHost(host, arguments, options));
}
