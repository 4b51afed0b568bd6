#pragma once

#include <cstddef>
#include <cstdint>

#include "AAX/AAX.h"

// One chunk of an effect's state as the host stores it. The host allocates the header plus
// fSize data bytes; fData is where those bytes start.
struct AAX_SPlugInChunkHeader
{
  std::int32_t fSize;
  std::int32_t fVersion;
  AAX_CTypeID fManufacturerID;
  AAX_CTypeID fProductID;
  AAX_CTypeID fPlugInID;
  AAX_CTypeID fChunkID;
  unsigned char fName[32];
};

struct AAX_SPlugInChunk
{
  std::int32_t fSize;
  std::int32_t fVersion;
  AAX_CTypeID fManufacturerID;
  AAX_CTypeID fProductID;
  AAX_CTypeID fPlugInID;
  AAX_CTypeID fChunkID;
  unsigned char fName[32];
  char fData[1];
};

static_assert(offsetof(AAX_SPlugInChunk, fData) == sizeof(AAX_SPlugInChunkHeader));
