/*
 * Runs the editor command: it loads an optional saved state, registers the module's one effect,
 * and makes an instance whose chunk may be given a new draw scale. It then opens the instance's
 * editor in an EditorView and replays the gestures through an EditorMouse. The mouse turns editor
 * units into pixels with the editor's stored draw scale times the window's DPI over 96. Once the
 * gestures are done, it captures the window as a PNG and may write the state back. After the view
 * is closed, it prints the editor size and each parameter's value.
 */
#include "host/editor_command.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "host/chunk_file.h"
#include "host/editor_mouse.h"
#include "editor/editor_geometry.h"
#include "host/editor_view.h"
#include "host/host_error.h"
#include "host/output_files.h"
#include "host/parameter_control.h"
#include "host/plugin_instance.h"
#include "host/plugin_module.h"
#include "host/state_fields.h"
#include "host/window_snapshot.h"

namespace jaskhost
{

namespace
{

// Time advanced once after the view opens; kGestureMs is advanced after every gesture.
constexpr UINT kSettleMs = 100;
constexpr UINT kGestureMs = 40;
// The least number of moves per drag; EditorMouse::DragBy takes more when a step would pass 1024
// pixels.
constexpr int kDragSteps = 8;

// The corner handle keeps 20 device pixels at draw scale 1, whatever the scale; its middle
// lies this far inside the lower right corner.
constexpr float kHandleInset = 6.0f;

struct Point
{
  float x;
  float y;
};

// The middle of a parameter's control in editor units, from the editor's published geometry.
std::optional<Point> ControlCentre(int paramIdx)
{
  // A parameter with no control gives nullopt, which RunEditor turns into a HostError naming the
  // parameter.
  if (paramIdx == kBypass)
    return Point{kBypassSwitchX + kSwitchFrameSize / 2, kBypassSwitchY + kSwitchFrameSize / 2};
  for (const KnobPlace& place : kKnobPlaces)
    if (place.param == paramIdx)
      return Point{place.x + kKnobFrameSize / 2, place.y + kKnobFrameSize / 2};
  return std::nullopt;
}

EditorPart EditorPartOf(const PluginInstance& instance)
{
  // A chunk with no readable editor part gives a default EditorPart rather than failing.
  return ReadEditorPart(instance.Chunk()).value_or(EditorPart{});
}

void Settle(UINT ms)
{
  EditorView::Run(ms);
}

} // namespace

int RunEditor(const std::string& modulePath, const EditorOptions& options, std::ostream& out)
{
  // Every path is passed to RefuseSharedFiles before anything is read or written.
  std::vector<std::pair<std::string, std::string>> paths = {{"--snapshot", options.snapshot}};
  if (options.stateIn)
    paths.emplace_back("--state-in", *options.stateIn);
  if (options.stateOut)
    paths.emplace_back("--state-out", *options.stateOut);
  RefuseSharedFiles(paths);
  // The state file is read before the module is loaded, so a bad file stops the command early.
  const std::optional<SavedChunk> saved =
      options.stateIn ? std::optional(ReadChunkFile(*options.stateIn)) : std::nullopt;
  OutputFiles outputs;
  // Commit at the end is reached only when the snapshot and state writes both succeed, because any
  // throw before it skips it.
  const std::string snapshotFile = outputs.Add("--snapshot", options.snapshot);
  const std::string stateFile =
      options.stateOut ? outputs.Add("--state-out", *options.stateOut) : "";

  PluginModule module(modulePath);
  const EffectRecord effect = module.RegisterSingleEffect();
  PluginInstance instance(effect, 2, 44100.0);

  // The saved state goes in first, so a --scale option overrides whatever scale it held.
  if (saved)
    ApplySavedChunk(instance, *saved, *options.stateIn);
  if (options.scale)
  {
    // The host has no other way to the draw scale than the state the editor opens with.
    std::vector<std::uint8_t> chunk = instance.Chunk();
    // The stored size is reset to the full editor size along with the new scale.
    WriteEditorPart(chunk, {kEditorWidth, kEditorHeight, static_cast<float>(*options.scale)});
    instance.ApplyChunk(chunk);
  }

  {
    // The view lives in this block, so the editor is closed before the closing report reads the
    // instance.
    const std::optional<UINT> dpi =
        options.dpi ? std::optional(static_cast<UINT>(*options.dpi)) : std::nullopt;
    EditorView view(effect, instance.Effect(), dpi);
    Settle(kSettleMs);
    const HWND window = view.EditorWindow();
    // At 144 DPI this is 1.5; with draw scale 2 the total is 3, so 10 editor units become 30
    // pixels.
    const float screenScale = static_cast<float>(view.Dpi()) / 96.0f;
    // The stored scale is read again for each gesture, since a resize drag can change it.
    auto totalScale = [&]() { return EditorPartOf(instance).scale * screenScale; };
    EditorMouse mouse(window, totalScale());
    bool holding = false;

    for (const EditorGesture& g : options.gestures)
    {
      mouse.SetTotalScale(totalScale());
      switch (g.kind)
      {
        // Shift stays held for every later gesture; no gesture clears it.
        case EditorGesture::Kind::Shift: mouse.shift = true; break;
        case EditorGesture::Kind::Drag:
        case EditorGesture::Kind::DragHold:
        case EditorGesture::Kind::Wheel:
        case EditorGesture::Kind::Click:
        {
          const auto index = static_cast<std::size_t>(RequireParameter(instance, g.name));
          const std::optional<Point> at = ControlCentre(static_cast<int>(index));
          if (!at)
            throw HostError("the editor shows no control for \"" + g.name + "\"");
          // After --drag-hold the button is still down, so any later control gesture is refused.
          if (holding)
            throw HostError("a gesture after --drag-hold: the button is still down");
          // For a wheel gesture, y is the count of notches rather than a distance.
          if (g.kind == EditorGesture::Kind::Wheel)
            mouse.Wheel(at->x, at->y, static_cast<int>(g.y));
          else
          {
            mouse.Press(at->x, at->y);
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
          // Example: at draw scale 2 the inset is 3 units, which the mouse scales to 6 pixels
          // times the screen scale.
          const float inset = kHandleInset / EditorPartOf(instance).scale;
          mouse.Press(kEditorWidth - inset, kEditorHeight - inset);
          // The next gesture restores the real scale at the top of the loop.
          mouse.SetTotalScale(1.0f); // DX and DY are device pixels
          mouse.DragBy(static_cast<float>(g.x), static_cast<float>(g.y), kDragSteps);
          mouse.Release();
          break;
        }
        case EditorGesture::Kind::HostSet:
        {
          // Goes through the instance's automation; the mouse is not used.
          AutomateTo(instance, RequireParameter(instance, g.name), g.y);
          break;
        }
      }
      // Time is advanced even after a Shift gesture.
      Settle(kGestureMs);
    }

    // The window is repainted at once so that the capture shows the last gesture's result.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (!WriteWindowPng(window, snapshotFile))
      throw HostError("cannot write " + options.snapshot);
    RECT client{};
    GetClientRect(window, &client);
    // A held button is released only after the capture, so the snapshot shows the drag still in
    // progress.
    if (holding)
      mouse.Release();
    if (options.stateOut)
      WriteChunkFile(stateFile, SavedChunk{instance.ChunkID(), instance.Chunk()},
                     *options.stateOut);
    outputs.Commit();
    out << "wrote " << options.snapshot << ": " << client.right << " x " << client.bottom
        << " pixels\n";
  }

  const EditorPart part = EditorPartOf(instance);
  out << "editor: " << part.width << " x " << part.height << ", scale " << part.scale << "\n";
  for (const HostParameterInfo& p : instance.Parameters())
  {
    if (p.masterBypass)
      continue;
    const int index = instance.ParameterIndex(p.name);
    char line[160];
    // snprintf cuts any longer line to 159 characters.
    std::snprintf(line, sizeof line, "%-20s %-12s (%s)\n", ("\"" + p.name + "\"").c_str(),
                  p.valueText.c_str(), ShortestText(instance.RealValue(index)).c_str());
    out << line;
  }
  return 0;
}

} // namespace jaskhost
