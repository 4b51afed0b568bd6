#pragma once

// Which calls of the library a recording host answers with an error, which it throws from,
// and which description objects its factory refuses to make.
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "host/description_host.h"

namespace jaskhost
{

class FailurePlan final : public CallAnswers
{
public:
  static constexpr int kEvery = -1;

  void Fail(const std::string& call, AAX_Result code, int occurrence = kEvery)
  {
    mFailures.emplace(call, std::make_pair(occurrence, code));
  }
  // The call raises std::runtime_error("host failure in <call>") instead of answering; only
  // for a library linked into the test program, where exceptions may cross.
  void Throw(const std::string& call, int occurrence = kEvery)
  {
    mThrows.emplace(call, occurrence);
  }
  void Refuse(const std::string& objectKind, int occurrence = kEvery)
  {
    mRefusals.emplace(objectKind, occurrence);
  }

  AAX_Result Answer(const std::string& call, int occurrence) override
  {
    if (Matches(mThrows, call, occurrence))
      throw std::runtime_error("host failure in " + call);
    const auto [first, last] = mFailures.equal_range(call);
    for (auto it = first; it != last; ++it)
      if (it->second.first == kEvery || it->second.first == occurrence)
        return it->second.second;
    return AAX_SUCCESS;
  }
  bool Refuses(const std::string& objectKind, int occurrence) override
  {
    return Matches(mRefusals, objectKind, occurrence);
  }

private:
  static bool Matches(const std::multimap<std::string, int>& entries, const std::string& key,
                      int occurrence)
  {
    const auto [first, last] = entries.equal_range(key);
    for (auto it = first; it != last; ++it)
      if (it->second == kEvery || it->second == occurrence)
        return true;
    return false;
  }

  std::multimap<std::string, std::pair<int, AAX_Result>> mFailures;
  std::multimap<std::string, int> mThrows;
  std::multimap<std::string, int> mRefusals;
};

} // namespace jaskhost
