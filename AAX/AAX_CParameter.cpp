/*
 * Builds a parameter by moving in its strings and formatter and starting its current value at the
 * default. GetValueString hands the value to the formatter, or returns empty text when there is
 * none.
 */
#include "AAX/AAX_CParameter.h"

#include <utility>

AAX_CParameter::AAX_CParameter(std::string identifier_, std::string name_,
                               double defaultNormalizedValue_, std::int32_t numberOfSteps_,
                               AAX_EParameterType type_, bool automatable_,
                               ValueToString valueToString_)
    : identifier(std::move(identifier_)), name(std::move(name_)),
      defaultNormalizedValue(defaultNormalizedValue_), numberOfSteps(numberOfSteps_), type(type_),
      automatable(automatable_), valueToString(std::move(valueToString_)),
      normalizedValue(defaultNormalizedValue_)
{
}

std::string AAX_CParameter::GetValueString(double value) const
{
  // An empty std::function cannot be called, hence the check; without a callback the host is shown
  // empty text.
  return valueToString ? valueToString(value) : std::string();
}
