/*
 * Implements IParam. Configuration copies the texts, fixes the range, derives the display
 * precision from the step and stores the constrained default. Values pass through Constrain, while
 * the Shape maps between value and normalised position. FromNormalized and ToNormalized limit the
 * position to 0..1 around that mapping. Display text comes from the custom function when one is
 * set, otherwise from printf formatting at the derived precision.
 */
#include "IPlug/IPlugParameter.h"

#include <cmath>
#include <cstdio>

namespace iplug
{

namespace
{

void CopyText(char (&destination)[IParam::kMaxTextLength + 1], const char* source)
{
  // snprintf cuts the copy to kMaxTextLength characters and terminates it; a null source copies as
  // empty.
  std::snprintf(destination, sizeof destination, "%s", source ? source : "");
}

double ClampUnit(double normalized)
{
  // A NaN fails both comparisons and passes through, so Set later discards it.
  return normalized < 0.0 ? 0.0 : (normalized > 1.0 ? 1.0 : normalized);
}

// The smallest p for which step * 10^p is whole: one decimal for 0.1, none for 1.
int DisplayPrecisionFor(double step)
{
  // Example: step 0.25 scales to 0.25, 2.5 and 25, giving 2. A step that is whole at no precision
  // below 6 gets 6.
  double scale = 1.0;
  for (int precision = 0; precision < IParam::kMaxDisplayPrecision; ++precision, scale *= 10.0)
  {
    const double scaled = step * scale;
    if (scaled == std::floor(scaled))
      return precision;
  }
  return IParam::kMaxDisplayPrecision;
}

template <typename... Args> std::string Format(const char* format, Args... args)
{
  // The first call only measures, and a negative result gives an empty string. The second call
  // writes into the string's buffer, with size + 1 covering its terminator.
  const int length = std::snprintf(nullptr, 0, format, args...);
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  std::snprintf(text.data(), text.size() + 1, format, args...);
  return text;
}

} // namespace

double IParam::ShapeLinear::NormalizedToValue(double normalized, const IParam& param) const
{
  return param.GetMin() + normalized * param.GetRange();
}

double IParam::ShapeLinear::ValueToNormalized(double candidate, const IParam& param) const
{
  return (candidate - param.GetMin()) / param.GetRange();
}

double IParam::ShapePowCurve::NormalizedToValue(double normalized, const IParam& param) const
{
  return param.GetMin() + param.GetRange() * std::pow(normalized, exponent);
}

double IParam::ShapePowCurve::ValueToNormalized(double candidate, const IParam& param) const
{
  // Example: with min 0, max 100 and exponent 2, value 25 gives 0.25^0.5 = 0.5, the inverse of the
  // curve.
  return std::pow((candidate - param.GetMin()) / param.GetRange(), 1.0 / exponent);
}

IParam::IParam() : shape(std::make_unique<ShapeLinear>()) {}

void IParam::ConfigureAsDouble(const char* name_, double defaultValue_, double minValue_,
                               double maxValue_, double step_, const char* label_, int flags_,
                               const char* group_, const Shape& shape_, EParamUnit unit_,
                               DisplayFunc displayFunc)
{
  // The type is set only when untyped, so the kTypeInt chosen by ConfigureAsInt survives.
  if (type == kTypeNone)
    type = kTypeDouble;
  CopyText(name, name_);
  CopyText(label, label_);
  CopyText(group, group_);
  flags = flags_;
  unit = unit_;
  minValue = minValue_;
  // Example: min 0, max 0 and step 1 make the maximum 1, so the range is at least one step.
  maxValue = maxValue_ < minValue_ + step_ ? minValue_ + step_ : maxValue_;
  step = step_;
  defaultValue = defaultValue_;
  displayPrecision = DisplayPrecisionFor(step_);
  shape = shape_.Clone();
  displayFunction = std::move(displayFunc);
  // Runs last because Constrain needs the final range and step.
  SetToDefault();
}

void IParam::ConfigureAsInt(const char* name_, int defaultValue_, int minValue_, int maxValue_,
                            const char* label_, int flags_, const char* group_)
{
  if (type == kTypeNone)
    type = kTypeInt;
  ConfigureAsDouble(name_, defaultValue_, minValue_, maxValue_, 1.0, label_, flags_ | kFlagStepped,
                    group_);
}

void IParam::Set(double newValue)
{
  if (std::isnan(newValue))
    return;
  value.store(Constrain(newValue), std::memory_order_relaxed);
}

void IParam::SetNormalized(double normalized)
{
  Set(FromNormalized(normalized));
}

double IParam::Constrain(double candidate) const
{
  // Example: with step 0.5, candidate 0.76 gives 1.52, which rounds to 2, so the result is 1.0.
  if (GetStepped())
    candidate = std::round(candidate / step) * step;
  return candidate < minValue ? minValue : (candidate > maxValue ? maxValue : candidate);
}

double IParam::FromNormalized(double normalized) const
{
  return Constrain(shape->NormalizedToValue(ClampUnit(normalized), *this));
}

double IParam::ToNormalized(double candidate) const
{
  return ClampUnit(shape->ValueToNormalized(Constrain(candidate), *this));
}

std::string IParam::DisplayText(double shownValue) const
{
  if (displayFunction)
  {
    std::string text;
    displayFunction(shownValue, text);
    return text;
  }
  if (shownValue == 0.0)
    shownValue = 0.0; // -0.0 too
  if (displayPrecision == 0)
  {
    const double whole = std::round(shownValue);
    // Outside int's range the cast would overflow, so such values print through %.0f.
    if (whole > -2147483648.0 && whole < 2147483648.0)
      return Format("%d", static_cast<int>(whole));
    return Format("%.0f", whole);
  }
  return Format("%.*f", displayPrecision, shownValue);
}

std::string IParam::DisplayTextWithLabel() const
{
  std::string text = DisplayText();
  if (label[0] != '\0')
  {
    text += ' ';
    text += label;
  }
  return text;
}

} // namespace iplug
