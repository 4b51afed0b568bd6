// jask-host: loads Jask.aaxplugin as an AAX host would and drives it from the command line.
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/commands.h"
#include "host/file_system.h"
#include "host/host_error.h"
#include "host/host_process.h"

namespace
{

// Standard output's text, through the C library's stream as before, remembering why the first
// write that failed did: a full disk or a closed stream fails the command that printed.
class CheckedOutput : public std::streambuf
{
public:
  CheckedOutput() : mBefore(std::cout.rdbuf(this)) {}
  ~CheckedOutput() override { std::cout.rdbuf(mBefore); }
  CheckedOutput(const CheckedOutput&) = delete;
  CheckedOutput& operator=(const CheckedOutput&) = delete;

  // "" while everything printed reached standard output.
  const std::string& Failure() const { return mFailure; }

protected:
  int overflow(int c) override
  {
    if (c == traits_type::eof())
      return traits_type::not_eof(c);
    const char character = traits_type::to_char_type(c);
    return xsputn(&character, 1) == 1 ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override
  {
    errno = 0;
    const std::size_t written = std::fwrite(text, 1, static_cast<std::size_t>(count), stdout);
    if (written < static_cast<std::size_t>(count))
      Fail();
    return static_cast<std::streamsize>(written);
  }
  int sync() override
  {
    errno = 0;
    if (std::fflush(stdout) != 0)
      Fail();
    return mFailure.empty() ? 0 : -1;
  }

private:
  void Fail()
  {
    if (mFailure.empty())
      mFailure = errno != 0 ? jaskhost::file_system::LastErrorText() : "the text did not reach it";
  }

  std::streambuf* mBefore;
  std::string mFailure;
};

int Finished(int code, CheckedOutput& output)
{
  std::cout.flush();
  if (output.Failure().empty())
    return code;
  std::cerr << "jask-host: cannot write to standard output: " << output.Failure() << "\n";
  return code != 0 ? code : 2;
}

} // namespace

int main(int argc, char** argv)
{
  CheckedOutput output;
  try
  {
    jaskhost::PrepareProcess();
    const std::vector<std::string> arguments = jaskhost::ProgramArguments(argc, argv);
    const jaskhost::Command command =
        jaskhost::ParseCommandLine(arguments, jaskhost::DefaultModulePath(JASK_MODULE_PATH));
    return Finished(jaskhost::RunCommand(command, std::cout, std::cerr), output);
  }
  catch (const jaskhost::HostError& error)
  {
    std::cerr << "jask-host: " << error.what() << "\n";
    return 2;
  }
  catch (const std::exception& error)
  {
    std::cerr << "jask-host: unexpected failure: " << error.what() << "\n";
    return 1;
  }
}
