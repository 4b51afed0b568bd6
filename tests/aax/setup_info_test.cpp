/*
 * Checks SetupInfo's defaults and how FillSetupInfo changes them from one parsed AAXIOConfig and
 * two plug-in IDs. Each parameterized case parses an "in-out" text with ParseIOConfigText and
 * fills a fresh SetupInfo. It then checks the written stem formats, IDs and MIDI and transport
 * settings, and that unrelated fields keep their defaults. A separate test builds a configuration
 * by hand to show extra output buses become auxiliary stems.
 */
#include <ostream>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "AAX/AAX_StemFormats.h"
#include "IPlug/AAX/IPlugAAX_Describe.h"
#include "IPlug/AAX/IPlugAAX_SetupInfo.h"

namespace
{

TEST(SetupInfo, DefaultsAreTheFrameworks)
{
  const iplug::SetupInfo info;
  EXPECT_FALSE(info.mNeedsGlobalMIDI);
  EXPECT_STREQ(info.mGlobalMIDINodeName, "GlobalMIDI");
  EXPECT_EQ(info.mGlobalMIDIEventMask, 0xffffu);
  EXPECT_FALSE(info.mNeedsInputMIDI);
  EXPECT_STREQ(info.mInputMIDINodeName, "InputMIDI");
  EXPECT_EQ(info.mInputMIDIChannelMask, 0xffffu);
  EXPECT_EQ(info.mNumAdditionalInputMIDINodes, 0);
  EXPECT_FALSE(info.mNeedsOutputMIDI);
  EXPECT_STREQ(info.mOutputMIDINodeName, "OutputMIDI");
  EXPECT_EQ(info.mOutputMIDIChannelMask, 0xffffu);
  EXPECT_FALSE(info.mNeedsTransport);
  EXPECT_STREQ(info.mTransportMIDINodeName, "Transport");
  EXPECT_EQ(info.mNumMeters, 0);
  EXPECT_EQ(info.mMeterIDs, nullptr);
  EXPECT_EQ(info.mNumAuxOutputStems, 0);
  // Every auxiliary stem slot starts with no name and format 0x1, even though the stem count is 0.
  for (int i = 0; i < iplug::kMaxAuxOutputStems; ++i)
  {
    EXPECT_EQ(info.mAuxOutputStemNames[i], nullptr);
    EXPECT_EQ(info.mAuxOutputStemFormats[i], 0x1);
  }
  EXPECT_EQ(info.mHybridInputStemFormat, AAX_eStemFormat_None);
  EXPECT_EQ(info.mHybridOutputStemFormat, AAX_eStemFormat_None);
  EXPECT_EQ(info.mInputStemFormat, 0x1);
  EXPECT_EQ(info.mOutputStemFormat, 0x1);
  EXPECT_FALSE(info.mUseHostGeneratedGUI);
  EXPECT_TRUE(info.mCanBypass);
  EXPECT_FALSE(info.mWantsSideChain);
  EXPECT_EQ(info.mManufacturerID, AAX_FourCC("none"));
  EXPECT_EQ(info.mProductID, AAX_FourCC("none"));
  EXPECT_EQ(info.mPluginID, AAX_FourCC("none"));
  EXPECT_EQ(info.mAudioSuiteID, AAX_FourCC("none"));
  EXPECT_TRUE(info.mMultiMonoSupport);
  EXPECT_EQ(info.mLatency, 0);
  EXPECT_EQ(iplug::kMaxAdditionalMIDINodes, 15);
  EXPECT_EQ(iplug::kMaxAuxOutputStems, 32);
}

// One configuration text with the plug-in IDs passed in and the stem format expected on both input
// and output.
struct FillCase
{
  const char* io;
  AAX_CTypeID nativeID;
  AAX_CTypeID audioSuiteID;
  std::int32_t stemFormat;

  friend void PrintTo(const FillCase& c, std::ostream* os) { *os << '"' << c.io << '"'; }
};

class FillSetupInfoTest : public ::testing::TestWithParam<FillCase>
{
};

TEST_P(FillSetupInfoTest, WritesItsFieldsAndKeepsTheOtherDefaults)
{
  const FillCase& row = GetParam();
  std::vector<std::unique_ptr<iplug::AAXIOConfig>> configs;
  // The maximum outputs are required by ParseIOConfigText but not checked here.
  int a, b, c, d;
  // Stops unless exactly one configuration was parsed, because the next steps use configs[0].
  ASSERT_EQ(iplug::ParseIOConfigText(row.io, configs, a, b, c, d), 1);
  iplug::SetupInfo info;
  FillSetupInfo(*configs[0], row.nativeID, row.audioSuiteID, info);

  EXPECT_EQ(info.mInputStemFormat, row.stemFormat);
  EXPECT_EQ(info.mOutputStemFormat, row.stemFormat);
  EXPECT_EQ(info.mNumAuxOutputStems, 0);
  EXPECT_EQ(info.mManufacturerID, AAX_FourCC("Drav"));
  EXPECT_EQ(info.mProductID, AAX_FourCC("JSK1"));
  EXPECT_EQ(info.mPluginID, row.nativeID);
  EXPECT_EQ(info.mAudioSuiteID, row.audioSuiteID);
  EXPECT_TRUE(info.mCanBypass);
  EXPECT_FALSE(info.mNeedsInputMIDI);
  // The input and output MIDI nodes get a fixed name and a channel mask of 1, replacing 0xffff.
  // Both stay disabled, so only the transport node is requested.
  EXPECT_STREQ(info.mInputMIDINodeName, "Melv273 Midi");
  EXPECT_EQ(info.mInputMIDIChannelMask, 1u);
  EXPECT_FALSE(info.mNeedsOutputMIDI);
  EXPECT_STREQ(info.mOutputMIDINodeName, "Melv273 Midi");
  EXPECT_EQ(info.mOutputMIDIChannelMask, 1u);
  EXPECT_TRUE(info.mNeedsTransport);
  EXPECT_EQ(info.mLatency, 0);
  // Untouched: still the defaults.
  EXPECT_FALSE(info.mNeedsGlobalMIDI);
  EXPECT_EQ(info.mHybridInputStemFormat, AAX_eStemFormat_None);
  EXPECT_TRUE(info.mMultiMonoSupport);
  EXPECT_FALSE(info.mWantsSideChain);
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, FillSetupInfoTest,
    ::testing::Values(FillCase{"1-1", AAX_FourCC("IEF1"), AAX_FourCC("IEA1"), 0x1},
                      FillCase{"2-2", AAX_FourCC("IEF2"), AAX_FourCC("IEA2"), 0x10002}));

TEST(FillSetupInfo, CountsExtraOutputBusesAsAuxiliaryStems)
{
  iplug::AAXIOConfig config;
  config.AddBusInfo(iplug::kInput, 2);
  config.AddBusInfo(iplug::kOutput, 2);
  config.AddBusInfo(iplug::kOutput, 2);
  config.AddBusInfo(iplug::kOutput, 1);
  iplug::SetupInfo info;
  FillSetupInfo(config, 1, 2, info);
  // Three output buses give two auxiliary stems: every output bus after the first counts as one,
  // whatever its channel count.
  EXPECT_EQ(info.mNumAuxOutputStems, 2);
}

} // namespace
