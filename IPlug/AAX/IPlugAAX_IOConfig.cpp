/*
 * Turns a channel I/O text into AAXIOConfig records. ParseIOConfigText splits the text at blanks
 * and splits each token at its first '-'. ParseBuses then reads each side's dot-separated counts
 * into the record's input or output buses. A record is kept only when both sides parse, and the
 * running maxima cover kept records only.
 */
#include "IPlug/AAX/IPlugAAX_IOConfig.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace iplug
{

const IBusInfo* AAXIOConfig::GetBusInfo(ERoute direction, int index) const
{
  if (index < 0 || index >= NBuses(direction))
    return nullptr;
  return &buses[direction][static_cast<std::size_t>(index)];
}

int AAXIOConfig::NChannels(ERoute direction) const
{
  int total = 0;
  for (const IBusInfo& bus : buses[direction])
    total += bus.nChans;
  return total;
}

namespace
{

// Reads "n.n.n" into the direction's buses; false when the text is not of that form.
bool ParseBuses(std::string_view text, ERoute direction, AAXIOConfig& config)
{
  if (text.empty())
    return false;
  std::size_t start = 0;
  // Runs once more after the last dot, so a trailing '.' leaves an empty count and fails the whole
  // side.
  while (start <= text.size())
  {
    const std::size_t dot = std::min(text.find('.', start), text.size());
    const std::string_view count = text.substr(start, dot - start);
    // At most four digits are allowed, so a count stays at or below 9999 and the sum cannot
    // overflow.
    if (count.empty() || count.size() > 4 ||
        !std::all_of(count.begin(), count.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
      return false;
    int nChans = 0;
    for (char c : count)
      nChans = nChans * 10 + (c - '0');
    if (nChans > 0)
      config.AddBusInfo(direction, nChans);
    start = dot + 1;
  }
  return true;
}

} // namespace

int ParseIOConfigText(const char* text, std::vector<std::unique_ptr<AAXIOConfig>>& configs,
                      int& maxInChannels, int& maxOutChannels, int& maxInBuses, int& maxOutBuses)
{
  // The maxima are reset even for null text, and configs is only appended to, never cleared.
  maxInChannels = maxOutChannels = maxInBuses = maxOutBuses = 0;
  if (text == nullptr)
    return 0;
  int parsed = 0;
  const std::string_view all(text);
  std::size_t start = 0;
  while (start < all.size())
  {
    const std::size_t blank = std::min(all.find(' ', start), all.size());
    const std::string_view token = all.substr(start, blank - start);
    start = blank + 1;
    const std::size_t dash = token.find('-');
    // Empty tokens from repeated blanks and tokens without '-' are skipped. Example: "1-1 2.1-2 x"
    // appends two records and returns 2. The maxima become 3 input channels, 2 output channels, 2
    // input buses and 1 output bus.
    if (token.empty() || dash == std::string_view::npos)
      continue;
    auto config = std::make_unique<AAXIOConfig>();
    if (!ParseBuses(token.substr(0, dash), kInput, *config) ||
        !ParseBuses(token.substr(dash + 1), kOutput, *config))
      continue;
    maxInChannels = std::max(maxInChannels, config->NChannels(kInput));
    maxOutChannels = std::max(maxOutChannels, config->NChannels(kOutput));
    maxInBuses = std::max(maxInBuses, config->NBuses(kInput));
    maxOutBuses = std::max(maxOutBuses, config->NBuses(kOutput));
    configs.push_back(std::move(config));
    ++parsed;
  }
  return parsed;
}

} // namespace iplug
