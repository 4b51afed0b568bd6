#pragma once

// An editor delegate that records what the editor asks of it.
#include <string>
#include <vector>

#include "IGraphics/IGraphicsEditorDelegate.h"

namespace editor_test
{
class TestDelegate : public iplug::igraphics::IGEditorDelegate
{
public:
  std::vector<std::string> Log() const
  {
    std::vector<std::string> out;
    for (const auto& c : calls)
      out.push_back(c.what + " " + std::to_string(c.idx) + (c.what == "change" ? " " + std::to_string(c.value) : c.what == "resize" ? " " + std::to_string(int(c.value)) : ""));
    return out;
  }
  void Clear() { calls.clear(); }
};
}  // namespace editor_test
