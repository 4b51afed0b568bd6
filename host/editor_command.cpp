#include "host/editor_command.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "editor/editor_layout.h"
#include "host/chunk_file.h"
#include "host/command_line.h"
#include "host/editor_mouse.h"
#include "host/editor_view.h"
#include "host/host_error.h"
#include "host/parameter_control.h"
#include "host/plugin_instance.h"
#include "host/plugin_module.h"
#include "host/window_snapshot.h"

namespace jaskhost
{

const char* const kEditorUsage =
    "  editor --snapshot FILE.png [options] [gestures]\n"
    "                           open the editor, act on it, write what it shows\n"
    "      --dpi N                   the display's DPI, 96 to 480 (default 96)\n"
    "      --scale S                 the editor's draw scale, 0.5 to 2.0\n"
    "      --state-in FILE           apply a saved state before opening\n"
    "      --state-out FILE          save the state, editor part included, at the end\n"
    "    gestures, in the order given:\n"
    "      --drag NAME:DY            drag a knob by DY editor units (up is negative)\n"
    "      --drag-hold NAME:DY       the same, keeping the button down for the snapshot\n"
    "      --wheel NAME:NOTCHES      turn the wheel over a knob (away from you is positive)\n"
    "      --shift                   hold Shift for the gestures after it\n"
    "      --click NAME              click a control, e.g. Bypass\n"
    "      --resize-drag DX:DY       drag the corner handle by DX, DY device pixels\n"
    "      --automate NAME=VALUE     the host sets a parameter to a value in its unit\n";

namespace
{

constexpr UINT kSettleMs = 100;
constexpr UINT kGestureMs = 40;
constexpr int kDragSteps = 8;

std::pair<std::string, std::string> SplitAt(const std::string& text, char mark,
                                            const std::string& option, const char* form)
{
  const std::size_t at = text.rfind(mark);
  if (at == std::string::npos || at == 0 || at + 1 == text.size())
    throw HostError(option + " wants " + form + ", not \"" + text + "\"");
  return {text.substr(0, at), text.substr(at + 1)};
}

std::string ValueFor(const std::vector<std::string>& arguments, std::size_t& next,
                     const std::string& option)
{
  if (next >= arguments.size())
    throw HostError(option + " needs a value");
  return arguments[next++];
}

// Where the pointer goes for a control, in editor units: a knob's or the switch's centre.
struct Target
{
  float x;
  float y;
};

Target KnobCentre(int paramIdx)
{
  for (const KnobPlace& place : kKnobPlaces)
    if (place.param == paramIdx)
      return {place.x + 33.5f, place.y + 33.5f};
  return {kBypassSwitchX + 30.0f, kBypassSwitchY + 30.0f};
}

struct EditorPart
{
  std::int32_t width = 0;
  std::int32_t height = 0;
  float scale = 0.0f;
};

EditorPart EditorPartOf(const std::vector<std::uint8_t>& chunk)
{
  EditorPart part;
  if (chunk.size() >= 12)
  {
    std::memcpy(&part.width, chunk.data(), 4);
    std::memcpy(&part.height, chunk.data() + 4, 4);
    std::memcpy(&part.scale, chunk.data() + 8, 4);
  }
  return part;
}

void Settle(UINT ms)
{
  EditorView::Run(ms);
}

} // namespace

EditorOptions ParseEditorOptions(const std::vector<std::string>& arguments)
{
  EditorOptions options;
  std::size_t next = 0;
  while (next < arguments.size())
  {
    const std::string option = arguments[next++];
    EditorGesture gesture;
    if (option == "--snapshot")
      options.snapshot = ValueFor(arguments, next, option);
    else if (option == "--dpi")
    {
      const std::string text = ValueFor(arguments, next, option);
      const double dpi = ParseNumber(text, "--dpi");
      if (dpi != std::floor(dpi) || dpi < 96 || dpi > 480)
        throw HostError("--dpi wants a whole number from 96 to 480, not " + text);
      options.dpi = static_cast<int>(dpi);
    }
    else if (option == "--scale")
    {
      const std::string text = ValueFor(arguments, next, option);
      const double scale = ParseNumber(text, "--scale");
      if (scale < 0.5 || scale > 2.0)
        throw HostError("--scale wants a draw scale from 0.5 to 2.0, not " + text);
      options.scale = scale;
    }
    else if (option == "--state-in")
      options.stateIn = ValueFor(arguments, next, option);
    else if (option == "--state-out")
      options.stateOut = ValueFor(arguments, next, option);
    else if (option == "--drag" || option == "--drag-hold" || option == "--wheel")
    {
      const auto [name, amount] =
          SplitAt(ValueFor(arguments, next, option), ':', option, "NAME:AMOUNT");
      gesture.kind = option == "--drag"        ? EditorGesture::Kind::Drag
                     : option == "--drag-hold" ? EditorGesture::Kind::DragHold
                                               : EditorGesture::Kind::Wheel;
      gesture.name = name;
      gesture.y = ParseNumber(amount, option + " " + name);
      if (gesture.kind == EditorGesture::Kind::Wheel && gesture.y != std::floor(gesture.y))
        throw HostError("--wheel wants a whole number of notches, not " + amount);
      options.gestures.push_back(gesture);
    }
    else if (option == "--shift")
    {
      gesture.kind = EditorGesture::Kind::Shift;
      options.gestures.push_back(gesture);
    }
    else if (option == "--click")
    {
      gesture.kind = EditorGesture::Kind::Click;
      gesture.name = ValueFor(arguments, next, option);
      options.gestures.push_back(gesture);
    }
    else if (option == "--resize-drag")
    {
      const auto [dx, dy] = SplitAt(ValueFor(arguments, next, option), ':', option, "DX:DY");
      gesture.kind = EditorGesture::Kind::ResizeDrag;
      gesture.x = ParseNumber(dx, "--resize-drag DX");
      gesture.y = ParseNumber(dy, "--resize-drag DY");
      options.gestures.push_back(gesture);
    }
    else if (option == "--automate")
    {
      const std::string text = ValueFor(arguments, next, option);
      const std::size_t equals = text.find('=');
      if (equals == std::string::npos || equals == 0 || equals + 1 == text.size())
        throw HostError("--automate wants NAME=VALUE, not \"" + text + "\"");
      gesture.kind = EditorGesture::Kind::Automate;
      gesture.name = text.substr(0, equals);
      gesture.y = ParseNumber(text.substr(equals + 1), "the value of " + gesture.name);
      options.gestures.push_back(gesture);
    }
    else
      throw HostError("editor: unknown option " + option);
  }
  if (options.snapshot.empty())
    throw HostError("editor needs --snapshot FILE.png");
  return options;
}

int RunEditor(const std::string& modulePath, const EditorOptions& options, std::ostream& out)
{
  PluginModule module(modulePath);
  const EffectRecord effect = module.RegisterSingleEffect();
  PluginInstance instance(effect, 2, 44100.0);

  if (options.stateIn)
  {
    const SavedChunk saved = ReadChunkFile(*options.stateIn);
    if (saved.id != instance.ChunkID())
      throw HostError(*options.stateIn + " holds a chunk of another kind");
    instance.ApplyChunk(saved.data);
  }
  if (options.scale)
  {
    // The host has no other way to the draw scale than the state the editor opens with.
    std::vector<std::uint8_t> chunk = instance.Chunk();
    const std::int32_t width = 769;
    const std::int32_t height = 387;
    const float scale = static_cast<float>(*options.scale);
    std::memcpy(chunk.data(), &width, 4);
    std::memcpy(chunk.data() + 4, &height, 4);
    std::memcpy(chunk.data() + 8, &scale, 4);
    instance.ApplyChunk(chunk);
  }

  {
    EditorView view(effect, instance.Effect(), static_cast<UINT>(options.dpi));
    Settle(kSettleMs);
    const HWND window = view.EditorWindow();
    const float screenScale = static_cast<float>(options.dpi) / 96.0f;
    auto totalScale = [&]() { return EditorPartOf(instance.Chunk()).scale * screenScale; };
    EditorMouse mouse(window, totalScale());
    bool holding = false;

    for (const EditorGesture& g : options.gestures)
    {
      mouse.SetTotalScale(totalScale());
      switch (g.kind)
      {
        case EditorGesture::Kind::Shift: mouse.shift = true; break;
        case EditorGesture::Kind::Drag:
        case EditorGesture::Kind::DragHold:
        case EditorGesture::Kind::Wheel:
        case EditorGesture::Kind::Click:
        {
          const int index = RequireParameter(instance, g.name);
          const Target at = KnobCentre(index);
          if (holding)
            throw HostError("a gesture after --drag-hold: the button is still down");
          if (g.kind == EditorGesture::Kind::Wheel)
            mouse.Wheel(at.x, at.y, static_cast<int>(g.y));
          else
          {
            mouse.Press(at.x, at.y);
            if (g.kind != EditorGesture::Kind::Click)
              mouse.DragBy(0.0f, static_cast<float>(g.y), kDragSteps);
            if (g.kind == EditorGesture::Kind::DragHold)
              holding = true;
            else
              mouse.Release();
          }
          break;
        }
        case EditorGesture::Kind::ResizeDrag:
        {
          // The handle's middle, whatever the scale: it keeps 20 pixels of draw scale 1.
          const float scale = EditorPartOf(instance.Chunk()).scale;
          const float inset = 6.0f / scale;
          mouse.Press(769.0f - inset, 387.0f - inset);
          mouse.SetTotalScale(1.0f); // DX and DY are device pixels
          mouse.DragBy(static_cast<float>(g.x), static_cast<float>(g.y), kDragSteps);
          mouse.Release();
          break;
        }
        case EditorGesture::Kind::Automate:
        {
          const int index = RequireParameter(instance, g.name);
          const ParameterSweep to(instance, index, g.y, g.y);
          to.ApplyAt(instance, 0.0);
          break;
        }
      }
      Settle(kGestureMs);
    }

    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (!WriteWindowPng(window, options.snapshot))
      throw HostError("could not write " + options.snapshot);
    int width = 0;
    int height = 0;
    RECT client{};
    GetClientRect(window, &client);
    width = client.right;
    height = client.bottom;
    out << "wrote " << options.snapshot << ": " << width << " x " << height << " pixels\n";
    if (holding)
      mouse.Release();
    if (options.stateOut)
      WriteChunkFile(*options.stateOut, SavedChunk{instance.ChunkID(), instance.Chunk()});
  }

  const EditorPart part = EditorPartOf(instance.Chunk());
  out << "editor: " << part.width << " x " << part.height << ", scale " << part.scale << "\n";
  for (const HostParameterInfo& p : instance.Parameters())
  {
    if (p.masterBypass)
      continue;
    const int index = instance.ParameterIndex(p.name);
    char line[160];
    std::snprintf(line, sizeof line, "%-20s %-12s (%.17g)\n", ("\"" + p.name + "\"").c_str(),
                  p.valueText.c_str(), instance.RealValue(index));
    out << line;
  }
  return 0;
}

} // namespace jaskhost
