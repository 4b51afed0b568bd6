#pragma once

#include <atomic>
#include <cstdint>

// The component-object base of the AAX interfaces: interface ids, QueryInterface, reference counts.

using acfUInt32 = std::uint32_t;
using ACFRESULT = std::int32_t;

constexpr ACFRESULT ACF_OK = 0;
constexpr ACFRESULT ACF_E_NOINTERFACE = static_cast<ACFRESULT>(0x80004002u);
constexpr ACFRESULT ACF_E_INVALIDARG = static_cast<ACFRESULT>(0x80070057u);

struct acfIID
{
  std::uint32_t data1;
  std::uint16_t data2;
  std::uint16_t data3;
  std::uint8_t data4[8];

  friend constexpr bool operator==(const acfIID&, const acfIID&) = default;
};

constexpr acfIID IID_IACFUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// An interface is reached through QueryInterface and ended through Release, never deleted.
class IACFUnknown
{
public:
  // On success *interfaceOut holds the interface with one more reference; else it is null.
  virtual ACFRESULT QueryInterface(const acfIID& iid, void** interfaceOut) = 0;
  virtual acfUInt32 AddRef() = 0;
  virtual acfUInt32 Release() = 0;

protected:
  ~IACFUnknown() = default;
};

// The reference count behind an object's interfaces. A new object holds no reference: the
// first QueryInterface gives the first one, and the release of the last one deletes the object.
class CACFUnknown
{
public:
  CACFUnknown() { liveObjects.fetch_add(1, std::memory_order_relaxed); }
  virtual ~CACFUnknown() { liveObjects.fetch_sub(1, std::memory_order_acq_rel); }

  CACFUnknown(const CACFUnknown&) = delete;
  CACFUnknown& operator=(const CACFUnknown&) = delete;

  // Objects of the module that still exist; the module may be unloaded only at zero.
  static int LiveObjects() { return liveObjects.load(std::memory_order_acquire); }

protected:
  acfUInt32 InternalAddRef();
  acfUInt32 InternalRelease();

  // Runs once, when the count has reached zero and just before the object is deleted.
  virtual void FinalRelease() {}

private:
  std::atomic<acfUInt32> referenceCount{0};
  static inline std::atomic<int> liveObjects{0};
};
