#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace iplug
{

// One parameter: its definition, its current value in its own unit (an atomic 64-bit float, read
// and written from any thread), and the mapping to and from the normalised position 0..1 that
// hosts and controls use.
class IParam
{
public:
  enum EParamType
  {
    kTypeNone,
    kTypeBool,
    kTypeInt,
    kTypeEnum,
    kTypeDouble
  };
  // Only the code a parameter starts with is named; nothing here reads the unit.
  enum EParamUnit
  {
    kUnitCustom = 21
  };
  enum EFlags
  {
    kFlagsNone = 0,
    kFlagCannotAutomate = 0x1,
    kFlagStepped = 0x2,
    kFlagNegateDisplay = 0x4,
    kFlagSignDisplay = 0x8,
    kFlagMeta = 0x10,
  };
  using DisplayFunc = std::function<void(double value, std::string& display)>;

  static constexpr int kMaxTextLength = 31;
  static constexpr int kMaxDisplayPrecision = 6;

  // How the normalised position maps to the value. The position is already within 0..1.
  struct Shape
  {
    virtual ~Shape() = default;
    virtual std::unique_ptr<Shape> Clone() const = 0;
    virtual double NormalizedToValue(double normalized, const IParam& param) const = 0;
    virtual double ValueToNormalized(double value, const IParam& param) const = 0;
  };

  struct ShapeLinear final : Shape
  {
    std::unique_ptr<Shape> Clone() const override { return std::make_unique<ShapeLinear>(*this); }
    double NormalizedToValue(double normalized, const IParam& param) const override;
    double ValueToNormalized(double value, const IParam& param) const override;
  };

  // value = min + (max - min) * normalized^exponent
  struct ShapePowCurve final : Shape
  {
    explicit ShapePowCurve(double exponent) : exponent(exponent) {}
    std::unique_ptr<Shape> Clone() const override { return std::make_unique<ShapePowCurve>(*this); }
    double NormalizedToValue(double normalized, const IParam& param) const override;
    double ValueToNormalized(double value, const IParam& param) const override;

    double exponent;
  };

  IParam();
  IParam(const IParam&) = delete;
  IParam& operator=(const IParam&) = delete;

  // Texts are cut to kMaxTextLength characters; the shape is copied. The maximum is raised to
  // minimum + step when it is smaller, and the value starts as the constrained default.
  void ConfigureAsDouble(const char* name, double defaultValue, double minValue, double maxValue,
                         double step, const char* label = "", int flags = kFlagsNone,
                         const char* group = "", const Shape& shape = ShapeLinear(),
                         EParamUnit unit = kUnitCustom, DisplayFunc displayFunc = nullptr);
  // Step 1, stepped, linear.
  void ConfigureAsInt(const char* name, int defaultValue, int minValue, int maxValue,
                      const char* label = "", int flags = kFlagsNone, const char* group = "");

  double Value() const { return value.load(std::memory_order_relaxed); }
  double GetNormalized() const { return ToNormalized(Value()); }

  // Both store the constrained value. A NaN is no value: the parameter keeps the one it had.
  void Set(double newValue);
  void SetNormalized(double normalized);
  void SetToDefault() { Set(defaultValue); }

  // Rounded to the step when stepped (half away from zero), then clamped to min..max.
  double Constrain(double candidate) const;
  // The position is limited to 0..1 before the shape sees it.
  double FromNormalized(double normalized) const;
  double ToNormalized(double candidate) const;

  // Without the label: exact zero shows unsigned; precision 0 shows the nearest whole number.
  std::string DisplayText(double shownValue) const;
  std::string DisplayText() const { return DisplayText(Value()); }
  // The display text, a blank and the label, or the text alone when there is no label.
  std::string DisplayTextWithLabel() const;

  const char* GetName() const { return name; }
  const char* GetLabel() const { return label; }
  const char* GetGroup() const { return group; }
  EParamType Type() const { return type; }
  EParamUnit Unit() const { return unit; }
  int GetFlags() const { return flags; }
  bool GetStepped() const { return (flags & kFlagStepped) != 0; }
  bool GetCanAutomate() const { return (flags & kFlagCannotAutomate) == 0; }
  double GetMin() const { return minValue; }
  double GetMax() const { return maxValue; }
  double GetRange() const { return maxValue - minValue; }
  double GetStep() const { return step; }
  double GetDefault() const { return defaultValue; }
  int GetDisplayPrecision() const { return displayPrecision; }
  const Shape& GetShape() const { return *shape; }

private:
  char name[kMaxTextLength + 1] = {};
  char label[kMaxTextLength + 1] = {};
  char group[kMaxTextLength + 1] = {};
  EParamType type = kTypeNone;
  EParamUnit unit = kUnitCustom;
  int flags = kFlagsNone;
  double minValue = 0.0;
  double maxValue = 1.0;
  double step = 1.0;
  double defaultValue = 0.0;
  int displayPrecision = 0;
  std::unique_ptr<Shape> shape;
  DisplayFunc displayFunction;
  std::atomic<double> value{0.0};
};

} // namespace iplug
