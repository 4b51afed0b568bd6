#pragma once

#include <memory>
#include <vector>

namespace iplug
{

enum ERoute
{
  kInput = 0,
  kOutput = 1
};

struct IBusInfo
{
  ERoute direction;
  int nChans;
};

// One channel configuration: its input buses and its output buses, each with a channel count.
struct AAXIOConfig
{
  std::vector<IBusInfo> buses[2];

  void AddBusInfo(ERoute direction, int nChans) { buses[direction].push_back({direction, nChans}); }
  int NBuses(ERoute direction) const { return static_cast<int>(buses[direction].size()); }
  // Null for a bus that does not exist.
  const IBusInfo* GetBusInfo(ERoute direction, int index) const;
  int NChannels(ERoute direction) const;
};

// Parses a channel I/O text such as "1-1 2-2": configurations separated by blanks, each the
// input buses, a '-' and the output buses, buses separated by '.', each a channel count (a
// count of 0 adds no bus). Appends one configuration per token in text order, skipping tokens
// that are not of that form, and sets the largest channel and bus counts of any configuration.
// Returns the number of configurations appended.
int ParseIOConfigText(const char* text, std::vector<std::unique_ptr<AAXIOConfig>>& configs,
                      int& maxInChannels, int& maxOutChannels, int& maxInBuses, int& maxOutBuses);

} // namespace iplug
