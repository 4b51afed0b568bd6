#pragma once

// `jask-host editor`: opens an instance's editor in a window of the host's, acts on it with
// the mouse and the host's automation, and writes what the window shows as a PNG.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace jaskhost
{

struct EditorGesture
{
  enum class Kind
  {
    Drag,       // press on a knob, move by dy editor units, release
    DragHold,   // the same, with the button still down at the snapshot
    Wheel,      // notches over a knob, away from the user when positive
    Shift,      // Shift is held for the gestures after it
    Click,      // press and release on a control
    ResizeDrag, // drag the corner handle by (dx, dy) device pixels
    HostSet,    // the host sets a parameter to a value in its unit
  };
  Kind kind = Kind::Drag;
  std::string name;
  double x = 0.0;
  double y = 0.0;
};

struct EditorOptions
{
  std::string snapshot;
  std::optional<int> dpi; // the display's when not given
  std::optional<double> scale;
  std::optional<std::string> stateIn;
  std::optional<std::string> stateOut;
  std::vector<EditorGesture> gestures;
};

int RunEditor(const std::string& modulePath, const EditorOptions& options, std::ostream& out);

} // namespace jaskhost
