#pragma once

#include <memory>
#include <vector>

#include "IPlug/ChangeSource.h"
#include "IPlug/IPlugParameter.h"

namespace iplug
{

// What an editor talks to: the parameter list, parameter changes in both directions, and the
// editor's size as the host's view knows it.
class IEditorDelegate
{
public:
  explicit IEditorDelegate(int nParams);
  virtual ~IEditorDelegate();

  IEditorDelegate(const IEditorDelegate&) = delete;
  IEditorDelegate& operator=(const IEditorDelegate&) = delete;

  // Null outside 0 .. NParams() - 1.
  IParam* ParamAt(int paramIdx);
  const IParam* ParamAt(int paramIdx) const;
  int NParams() const { return static_cast<int>(params.size()); }

  // Called after a parameter's value was stored: traces, then runs the one-argument form.
  virtual void OnParamChange(int paramIdx, ChangeSource source, int sampleOffset = -1);
  virtual void OnParamChange(int /*paramIdx*/) {}
  // The source-aware OnParamChange for every index, in order.
  void NotifyAllParamsChanged(ChangeSource source);

  // Editor -> plug-in, on the UI thread. The host hears of the change first; then the
  // parameter takes the value and OnParamChange runs with ChangeSource::UI.
  void ParameterChangeFromUI(int paramIdx, double normalizedValue);
  void ApplyUIParameterChange(int paramIdx, double normalizedValue);
  virtual void InformHostOfParameterChange(int /*paramIdx*/, double /*normalizedValue*/) {}
  // A gesture's begin and end (a knob's press and release).
  virtual void BeginInformHostOfParamChangeFromUI(int /*paramIdx*/) {}
  virtual void EndInformHostOfParamChangeFromUI(int /*paramIdx*/) {}

  // Plug-in -> editor.
  virtual void SendParameterValueFromDelegate(int /*paramIdx*/, double /*value*/,
                                              bool /*normalized*/)
  {
  }
  // After a state was restored: every parameter's normalised value goes to the controls.
  virtual void OnRestoreState();

  // The editor asks for a size: each dimension is clamped to its limits; the host's view is told
  // only when the clamped size differs from the recorded one, which it then replaces.
  virtual bool EditorResizeFromUI(int viewWidth, int viewHeight, bool needsPlatformResize);
  // The editor's window has other pixels at the same size in units: its display's scale
  // changed. The host's view, which is sized in pixels, is told the size again.
  void EditorScreenScaleChanged() { EditorResize(editorWidth, editorHeight); }
  int GetEditorWidth() const { return editorWidth; }
  int GetEditorHeight() const { return editorHeight; }
  int GetMinEditorWidth() const { return minEditorWidth; }
  int GetMaxEditorWidth() const { return maxEditorWidth; }
  int GetMinEditorHeight() const { return minEditorHeight; }
  int GetMaxEditorHeight() const { return maxEditorHeight; }

protected:
  // Tells the host's view the editor's new size.
  virtual bool EditorResize(int /*viewWidth*/, int /*viewHeight*/) { return false; }
  void SetEditorSize(int width, int height);
  // Each pair is ordered so that its minimum is the smaller value.
  void SetEditorSizeLimits(int minWidth, int maxWidth, int minHeight, int maxHeight);

private:
  std::vector<std::unique_ptr<IParam>> params;
  int editorWidth = 0;
  int editorHeight = 0;
  int minEditorWidth = 0;
  int maxEditorWidth = 0;
  int minEditorHeight = 0;
  int maxEditorHeight = 0;
};

} // namespace iplug
