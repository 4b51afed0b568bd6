#pragma once

#include <ostream>

#include "host/command_line.h"

namespace jaskhost
{

// Carries out one command; returns the exit code. Failures the user can fix leave as HostError.
int RunCommand(const Command& command, std::ostream& out, std::ostream& err);

} // namespace jaskhost
