/*
 * Owns one IParam per index and routes parameter changes. UI changes go to the host first and then
 * into the parameter. Every change funnels through the source-aware OnParamChange, which traces
 * and then calls the one-argument override. The class also keeps the editor's recorded size and
 * the ordered limits that EditorResizeFromUI clamps against.
 */
#include "IPlug/IPlugEditorDelegate.h"

#include <algorithm>
#include <cstdio>

namespace iplug
{

namespace
{

// Prints only in builds that define IPLUG_TRACE; otherwise the call does nothing.
void TraceParamChange([[maybe_unused]] int paramIdx, [[maybe_unused]] ChangeSource source,
                      [[maybe_unused]] int sampleOffset)
{
#ifdef IPLUG_TRACE
  std::fprintf(stderr, "OnParamChange idx:%d src:%s offset:%d\n", paramIdx,
               ChangeSourceName(source), sampleOffset);
#endif
}

} // namespace

IEditorDelegate::IEditorDelegate(int nParams)
{
  // A negative count reserves nothing and creates no parameters.
  params.reserve(static_cast<std::size_t>(std::max(nParams, 0)));
  for (int i = 0; i < nParams; ++i)
    params.push_back(std::make_unique<IParam>());
}

IEditorDelegate::~IEditorDelegate() = default;

IParam* IEditorDelegate::ParamAt(int paramIdx)
{
  if (paramIdx < 0 || paramIdx >= NParams())
    return nullptr;
  return params[static_cast<std::size_t>(paramIdx)].get();
}

const IParam* IEditorDelegate::ParamAt(int paramIdx) const
{
  if (paramIdx < 0 || paramIdx >= NParams())
    return nullptr;
  return params[static_cast<std::size_t>(paramIdx)].get();
}

void IEditorDelegate::OnParamChange(int paramIdx, ChangeSource source, int sampleOffset)
{
  TraceParamChange(paramIdx, source, sampleOffset);
  OnParamChange(paramIdx);
}

void IEditorDelegate::NotifyAllParamsChanged(ChangeSource source)
{
  for (int i = 0; i < NParams(); ++i)
    OnParamChange(i, source, -1);
}

void IEditorDelegate::ParameterChangeFromUI(int paramIdx, double normalizedValue)
{
  // An invalid index is dropped before the host hears of it.
  if (!ParamAt(paramIdx))
    return;
  InformHostOfParameterChange(paramIdx, normalizedValue);
  ApplyUIParameterChange(paramIdx, normalizedValue);
}

void IEditorDelegate::ApplyUIParameterChange(int paramIdx, double normalizedValue)
{
  IParam* param = ParamAt(paramIdx);
  if (!param)
    return;
  param->SetNormalized(normalizedValue);
  OnParamChange(paramIdx, ChangeSource::UI, -1);
}

void IEditorDelegate::OnRestoreState()
{
  for (int i = 0; i < NParams(); ++i)
    SendParameterValueFromDelegate(i, ParamAt(i)->GetNormalized(), true);
}

bool IEditorDelegate::EditorResizeFromUI(int viewWidth, int viewHeight, bool needsPlatformResize)
{
  // SetEditorSizeLimits keeps each pair ordered, as std::clamp needs. Example: with width limits
  // 300..800 and height limits 200..600, a request of 1000 x 100 becomes 800 x 200.
  const int width = std::clamp(viewWidth, minEditorWidth, maxEditorWidth);
  const int height = std::clamp(viewHeight, minEditorHeight, maxEditorHeight);
  if (needsPlatformResize && (width != editorWidth || height != editorHeight))
    EditorResize(width, height);
  // The size is recorded whatever EditorResize returns, and the call always reports true.
  SetEditorSize(width, height);
  return true;
}

void IEditorDelegate::SetEditorSize(int width, int height)
{
  editorWidth = width;
  editorHeight = height;
}

void IEditorDelegate::SetEditorSizeLimits(int minWidth, int maxWidth, int minHeight, int maxHeight)
{
  minEditorWidth = std::min(minWidth, maxWidth);
  maxEditorWidth = std::max(minWidth, maxWidth);
  minEditorHeight = std::min(minHeight, maxHeight);
  maxEditorHeight = std::max(minHeight, maxHeight);
}

} // namespace iplug
