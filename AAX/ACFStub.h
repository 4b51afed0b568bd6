/*
 * Declares the ACF result codes, the 16-byte interface id and the reference-counted interface base
 * that objects are queried through; the protected non-virtual destructor makes holders end an
 * interface through Release, not delete it through this pointer.
 */
#pragma once

// Stand-in for the ACF base until the effect-parameters side lands.
#include <cstdint>
#include <cstring>

using ACFRESULT = std::int32_t;

struct acfIID
{
  std::uint32_t data1;
  std::uint16_t data2;
  std::uint16_t data3;
  std::uint8_t data4[8];
};
using acfUID = acfIID;
using acfCLSID = acfIID;

// Compares the raw bytes; the four fields fill sixteen bytes with no padding, so no stray bytes
// take part.
inline bool operator==(const acfIID& a, const acfIID& b) { return std::memcmp(&a, &b, sizeof(acfIID)) == 0; }

constexpr ACFRESULT ACF_OK = 0;
constexpr ACFRESULT ACF_FALSE = 1;
constexpr ACFRESULT ACF_E_NOTIMPL = static_cast<ACFRESULT>(0x80004001u);
constexpr ACFRESULT ACF_E_NOINTERFACE = static_cast<ACFRESULT>(0x80004002u);
constexpr ACFRESULT ACF_E_POINTER = static_cast<ACFRESULT>(0x80004003u);

inline constexpr acfIID IID_IACFUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

class IACFUnknown
{
public:
  virtual ACFRESULT QueryInterface(const acfIID& iid, void** ppOut) = 0;
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;

protected:
  ~IACFUnknown() = default;
};
