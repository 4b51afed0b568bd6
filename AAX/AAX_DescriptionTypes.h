#pragma once

#include <cstdint>

#include "AAX/ACFResults.h"

// Creation procedures the effect hands the host, told apart by their kind number.
using AAX_CProcPtrID = std::int32_t;
constexpr AAX_CProcPtrID kAAX_ProcPtrID_Create_EffectParameters = 0;
constexpr AAX_CProcPtrID kAAX_ProcPtrID_Create_EffectGUI = 1;
using AAXCreateObjectProc = IACFUnknown* (*)();

// The render callback: the host passes the contexts of every instance it runs in one go,
// as the array [instancesBegin, instancesEnd).
using AAX_CProcessProc = void (*)(void* const instancesBegin[], const void* instancesEnd);

enum AAX_EMIDINodeType : std::int32_t
{
  AAX_eMIDINodeType_LocalInput = 0,
  AAX_eMIDINodeType_LocalOutput = 1,
  AAX_eMIDINodeType_Global = 2,
  AAX_eMIDINodeType_Transport = 3,
};

enum AAX_EDataInPortType : std::int32_t
{
  AAX_eDataInPortType_Unbuffered = 0,
  // The host delivers every packet posted for the port, in order.
  AAX_eDataInPortType_Incremental = 1,
};
