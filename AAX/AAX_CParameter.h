/*
 * Holds one parameter's description, fixed in the constructor, and its current normalised value.
 * The current value is the only part that changes, and it sits in an atomic so different threads
 * can read and write it without a lock. The manager owns each instance through a unique_ptr and
 * hands out raw pointers to it.
 */
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "AAX/AAX_Enums.h"

// One host parameter: its description and its normalised value as the host knows it.
class AAX_CParameter
{
public:
  // The text the host shows for a normalised value.
  using ValueToString = std::function<std::string(double normalizedValue)>;

  AAX_CParameter(std::string identifier, std::string name, double defaultNormalizedValue,
                 std::int32_t numberOfSteps, AAX_EParameterType type, bool automatable,
                 ValueToString valueToString);

  // Copying is removed, so every pointer the manager hands out refers to the one instance.
  AAX_CParameter(const AAX_CParameter&) = delete;
  AAX_CParameter& operator=(const AAX_CParameter&) = delete;

  // These pointers stay valid as long as the parameter lives, since the strings never change after
  // construction.
  const char* Identifier() const { return identifier.c_str(); }
  const char* Name() const { return name.c_str(); }
  double GetNormalizedDefaultValue() const { return defaultNormalizedValue; }
  std::int32_t GetNumberOfSteps() const { return numberOfSteps; }
  AAX_EParameterType GetType() const { return type; }
  bool Automatable() const { return automatable; }

  // Relaxed ordering is enough because only this value is exchanged; nothing else is ordered
  // against it.
  double GetNormalizedValue() const { return normalizedValue.load(std::memory_order_relaxed); }
  void UpdateNormalizedValue(double value)
  {
    normalizedValue.store(value, std::memory_order_relaxed);
  }

  // Formats the value it is given, not the stored one; the argument's name shadows the member.
  std::string GetValueString(double normalizedValue) const;

private:
  std::string identifier;
  std::string name;
  double defaultNormalizedValue;
  std::int32_t numberOfSteps;
  AAX_EParameterType type;
  bool automatable;
  ValueToString valueToString;
  std::atomic<double> normalizedValue;
};
