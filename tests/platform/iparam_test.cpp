/*
 * Checks IParam on its own, covering how it is configured, how it clamps, rounds and refuses NaN,
 * how it maps to and from normalised positions through its shape, and how it formats display text.
 * Each test configures a fresh parameter, and many run tables of input and expected value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "IPlug/IPlugParameter.h"

using iplug::IParam;

namespace
{

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(IParam, TextsAreCutToThirtyOneCharacters)
{
  IParam param;
  const std::string longText(40, 'x');
  param.ConfigureAsDouble(longText.c_str(), 0.0, 0.0, 1.0, 0.1, longText.c_str(), 0,
                          longText.c_str());
  // Each 40-character text is cut to 31 characters.
  EXPECT_EQ(std::string(param.GetName()), std::string(31, 'x'));
  EXPECT_EQ(std::string(param.GetLabel()), std::string(31, 'x'));
  EXPECT_EQ(std::string(param.GetGroup()), std::string(31, 'x'));
}

TEST(IParam, KindIsSetByTheFirstDefinitionOnly)
{
  IParam asDouble;
  asDouble.ConfigureAsDouble("d", 0.0, 0.0, 1.0, 0.1);
  EXPECT_EQ(asDouble.Type(), IParam::kTypeDouble);
  EXPECT_FALSE(asDouble.GetStepped());
  EXPECT_EQ(asDouble.Unit(), IParam::kUnitCustom);

  IParam asInt;
  asInt.ConfigureAsInt("i", 1, 0, 1);
  EXPECT_EQ(asInt.Type(), IParam::kTypeInt);
  EXPECT_TRUE(asInt.GetStepped());
  EXPECT_EQ(asInt.GetStep(), 1.0);
  // Configuring the parameter again as a double does not change its kind.
  asInt.ConfigureAsDouble("i", 1.0, 0.0, 1.0, 1.0);
  EXPECT_EQ(asInt.Type(), IParam::kTypeInt);
}

TEST(IParam, MaximumIsRaisedToMinimumPlusStep)
{
  IParam param;
  param.ConfigureAsDouble("p", 5.0, 5.0, 5.2, 0.5);
  // A maximum of 5.2 lies less than one step above the minimum 5.0, so it is raised to 5.0 + 0.5 =
  // 5.5.
  EXPECT_EQ(param.GetMax(), 5.5);
}

TEST(IParam, TheShapeIsCopiedFromATemporary)
{
  IParam param;
  param.ConfigureAsDouble("p", 0.0, 0.0, 100.0, 1.0, "", 0, "", IParam::ShapePowCurve(2.0));
  // With exponent 2, 0.5 maps to 0.5² × 100 = 25.
  EXPECT_EQ(param.FromNormalized(0.5), 25.0);
  EXPECT_EQ(param.ToNormalized(25.0), 0.5);
  const auto* shape = dynamic_cast<const IParam::ShapePowCurve*>(&param.GetShape());
  ASSERT_NE(shape, nullptr);
  // The parameter keeps its own copy of the shape, with the exponent intact, after the temporary
  // is gone.
  EXPECT_EQ(shape->exponent, 2.0);
}

TEST(IParam, SteppedValuesRoundHalfAwayFromZeroThenClamp)
{
  IParam param;
  param.ConfigureAsInt("switch", 1, 0, 1);
  const struct
  {
    double set;
    double held;
  } rows[] = {{0.4, 0.0},  {0.5, 1.0},  {0.6, 1.0},  {3.0, 1.0},
              {-0.4, 0.0}, {-0.5, 0.0}, {kInf, 1.0}, {-kInf, 0.0}};
  for (const auto& row : rows)
  {
    param.Set(row.set);
    EXPECT_EQ(param.Value(), row.held) << row.set;
  }
}

TEST(IParam, DoublesClampButDoNotRoundToTheirStep)
{
  IParam param;
  param.ConfigureAsDouble("decay", 1.0, 0.1, 6.0, 0.1);
  const struct
  {
    double set;
    double held;
  } rows[] = {{1.234, 1.234}, {-3.0, 0.1}, {7.0, 6.0}, {kInf, 6.0}, {-kInf, 0.1}};
  for (const auto& row : rows)
  {
    param.Set(row.set);
    EXPECT_EQ(param.Value(), row.held) << row.set;
  }
}

TEST(IParam, NaNNeverBecomesTheValue)
{
  IParam param;
  param.ConfigureAsDouble("p", 2.0, 0.0, 4.0, 0.1, "", 0, "", IParam::ShapePowCurve(0.2));
  param.Set(3.0);
  param.Set(kNaN);
  EXPECT_EQ(param.Value(), 3.0);
  // NaN is refused on the normalised path as well, and the value stays 3.0.
  param.SetNormalized(kNaN);
  EXPECT_EQ(param.Value(), 3.0);
}

TEST(IParam, NormalisedPositionsAreLimitedToTheUnitRange)
{
  IParam param;
  param.ConfigureAsDouble("p", 0.0, -10.0, 10.0, 0.1, "", 0, "", IParam::ShapePowCurve(0.2));
  // A negative base would make the power curve NaN.
  EXPECT_EQ(param.FromNormalized(-0.5), -10.0);
  EXPECT_EQ(param.FromNormalized(-kInf), -10.0);
  EXPECT_EQ(param.FromNormalized(1.5), 10.0);
  // Values beyond the range convert to the ends of the unit range.
  EXPECT_EQ(param.ToNormalized(50.0), 1.0);
  EXPECT_EQ(param.ToNormalized(-50.0), 0.0);
}

TEST(IParam, DisplayPrecisionFollowsTheStep)
{
  const struct
  {
    double step;
    int precision;
  } rows[] = {{1.0, 0}, {5.0, 0}, {0.1, 1}, {0.5, 1}, {0.01, 2}, {0.25, 2}, {1e-9, 6}};
  for (const auto& row : rows)
  {
    IParam param;
    param.ConfigureAsDouble("p", 0.0, 0.0, 1000.0, row.step);
    EXPECT_EQ(param.GetDisplayPrecision(), row.precision) << row.step;
  }
}

TEST(IParam, DisplayText)
{
  IParam tenths;
  tenths.ConfigureAsDouble("tenths", 0.0, -24.0, 24.0, 0.1, "dB");
  IParam wholes;
  wholes.ConfigureAsDouble("wholes", 0.0, -250.0, 250.0, 1.0, "ms");
  const struct
  {
    const IParam& param;
    double value;
    const char* text;
  } rows[] = {
      {tenths, 0.0, "0.0"},   {tenths, -0.0, "0.0"},     {tenths, -0.04, "-0.0"},
      {tenths, 1.234, "1.2"}, {tenths, -23.96, "-24.0"}, {wholes, 12.7, "13"},
      {wholes, 12.5, "13"},   {wholes, -12.5, "-13"},    {wholes, -0.4, "0"},
      {wholes, -0.0, "0"},    {wholes, 249.4, "249"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(row.param.DisplayText(row.value), row.text) << row.value;
}

TEST(IParam, DisplayTextWithLabelAddsABlankOnlyForALabel)
{
  IParam labelled;
  labelled.ConfigureAsDouble("decay", 1.0, 0.1, 6.0, 0.1, "sec");
  labelled.Set(1.234);
  EXPECT_EQ(labelled.DisplayTextWithLabel(), "1.2 sec");
  IParam bare;
  bare.ConfigureAsInt("switch", 1, 0, 1);
  // A parameter without a label gets no trailing blank.
  EXPECT_EQ(bare.DisplayTextWithLabel(), "1");
}

TEST(IParam, ADisplayFunctionReplacesTheNumber)
{
  IParam param;
  param.ConfigureAsDouble(
      "p", 0.0, 0.0, 1.0, 0.1, "", 0, "", IParam::ShapeLinear(), IParam::kUnitCustom,
      [](double value, std::string& text) { text = value > 0.5 ? "high" : "low"; });
  EXPECT_EQ(param.DisplayText(0.7), "high");
  EXPECT_EQ(param.DisplayText(0.2), "low");
}
