/*
 * Holds one algorithm component's requests as plain defaults: MIDI nodes with their names and
 * masks, meters, auxiliary output stems, stem formats, identifiers and flags. The constructor
 * fills only the auxiliary stem formats, which have no member initialiser.
 */
#pragma once

#include <cstdint>

#include "AAX/AAX.h"
#include "AAX/AAX_StemFormats.h"

namespace iplug
{

// Also the length of the render context's additional MIDI node array, whose size fixes the index
// of the private data field.
constexpr int kMaxAdditionalMIDINodes = 15;
// Length of the auxiliary stem name and format arrays.
constexpr int kMaxAuxOutputStems = 32;

// What one algorithm component asks of the host; DescribeComponent turns it into the
// component's context fields and properties. Texts point to constants that outlive the record.
struct SetupInfo
{
  SetupInfo();

  bool mNeedsGlobalMIDI = false;
  const char* mGlobalMIDINodeName = "GlobalMIDI";
  std::uint32_t mGlobalMIDIEventMask = 0xffff;
  bool mNeedsInputMIDI = false;
  const char* mInputMIDINodeName = "InputMIDI";
  std::uint32_t mInputMIDIChannelMask = 0xffff;
  std::int32_t mNumAdditionalInputMIDINodes = 0;
  bool mNeedsOutputMIDI = false;
  const char* mOutputMIDINodeName = "OutputMIDI";
  std::uint32_t mOutputMIDIChannelMask = 0xffff;
  bool mNeedsTransport = false;
  const char* mTransportMIDINodeName = "Transport";
  std::int32_t mNumMeters = 0;
  const AAX_CTypeID* mMeterIDs = nullptr;
  std::int32_t mNumAuxOutputStems = 0;
  // Every entry is null until set.
  const char* mAuxOutputStemNames[kMaxAuxOutputStems] = {};
  std::int32_t mAuxOutputStemFormats[kMaxAuxOutputStems];
  std::int32_t mHybridInputStemFormat = AAX_eStemFormat_None;
  std::int32_t mHybridOutputStemFormat = AAX_eStemFormat_None;
  std::int32_t mInputStemFormat = AAX_eStemFormat_Mono;
  std::int32_t mOutputStemFormat = AAX_eStemFormat_Mono;
  bool mUseHostGeneratedGUI = false;
  bool mCanBypass = true;
  bool mWantsSideChain = false;
  AAX_CTypeID mManufacturerID = AAX_FourCC("none");
  AAX_CTypeID mProductID = AAX_FourCC("none");
  AAX_CTypeID mPluginID = AAX_FourCC("none");
  AAX_CTypeID mAudioSuiteID = AAX_FourCC("none");
  bool mMultiMonoSupport = true;
  std::int32_t mLatency = 0;
};

inline SetupInfo::SetupInfo()
{
  for (std::int32_t& format : mAuxOutputStemFormats)
    format = AAX_eStemFormat_Mono;
}

} // namespace iplug
