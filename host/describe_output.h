#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "host/registration.h"
#include "resources/version_record.h"

namespace jaskhost
{

// One host parameter as an instance shows it.
struct HostParameterInfo
{
  std::string id;
  std::string name;
  double normalizedDefault = 0.0;
  double normalizedValue = 0.0;
  std::int32_t steps = 0;
  std::string valueText;   // the current value as the plug-in displays it
  std::string defaultText; // the default, likewise; empty until AddDefaultTexts
  bool masterBypass = false;
};

// Prints the module's version resource (null when it has none), the registration and the
// parameters, for people or as one JSON object.
void PrintDescription(std::ostream& out, const VersionRecord* version,
                      const Registration& registration,
                      const std::vector<HostParameterInfo>& parameters, bool json);

// 'Drav' for a code of four printable characters, else its hexadecimal value.
std::string FourCCText(std::uint32_t code);
const char* PropertyName(AAX_EProperty property);

} // namespace jaskhost
