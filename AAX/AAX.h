/*
 * Defines the integer and pointer types, the result codes and the four-character-code packer that
 * the library and the host both use.
 */
#pragma once

#include <cstdint>

// Basic types of the AAX interface as both sides of it use them.
using AAX_Result = std::int32_t;
using AAX_CTypeID = std::uint32_t;
using AAX_CBoolean = std::uint8_t;
using AAX_CParamID = const char*;
using AAX_CFieldIndex = std::int32_t;
using AAX_CSampleRate = float;
using AAX_CTimestamp = std::int64_t;

enum AAX_EResult : AAX_Result
{
  // Zero is the only success code, and every failure code listed here is negative.
  AAX_SUCCESS = 0,
  AAX_ERROR_INVALID_PARAMETER_ID = -20001,
  AAX_ERROR_INVALID_STRING_CONVERSION = -20002,
  AAX_ERROR_INVALID_METER_INDEX = -20003,
  AAX_ERROR_NULL_OBJECT = -20004,
  AAX_ERROR_OLDER_VERSION = -20005,
  AAX_ERROR_INVALID_CHUNK_INDEX = -20006,
  AAX_ERROR_INVALID_CHUNK_ID = -20007,
  AAX_ERROR_INCORRECT_CHUNK_SIZE = -20008,
  AAX_ERROR_UNIMPLEMENTED = -20009,
  AAX_ERROR_INVALID_PARAMETER_INDEX = -20010,
  AAX_ERROR_NOT_INITIALIZED = -20011,
  AAX_ERROR_ACF_ERROR = -20012,
  AAX_ERROR_INVALID_ARGUMENT = -20024,
  AAX_ERROR_UNKNOWN_EXCEPTION = -20042,
};

// A four-character code: the first character in the most significant byte.
constexpr AAX_CTypeID AAX_FourCC(const char (&code)[5])
{
  // Each character goes through unsigned char first, so a character above 0x7F cannot sign-extend
  // over the higher bytes. For example, AAX_FourCC("abcd") is 0x61626364. The terminator in
  // code[4] is ignored.
  return (static_cast<AAX_CTypeID>(static_cast<unsigned char>(code[0])) << 24) |
         (static_cast<AAX_CTypeID>(static_cast<unsigned char>(code[1])) << 16) |
         (static_cast<AAX_CTypeID>(static_cast<unsigned char>(code[2])) << 8) |
         static_cast<AAX_CTypeID>(static_cast<unsigned char>(code[3]));
}
