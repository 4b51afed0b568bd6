#pragma once

#include <stdexcept>
#include <string>

namespace jaskhost
{

// A failure the host reports to its user: bad arguments, unreadable files, a library that
// does not load or refuses a call.
class HostError : public std::runtime_error
{
public:
  using std::runtime_error::runtime_error;
};

} // namespace jaskhost
