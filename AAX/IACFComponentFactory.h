#pragma once

#include "AAX/ACFResults.h"

// The host's factory for the description objects: the Library asks it for a collection, an
// effect descriptor, a component descriptor or a property map by class ID, and the host may
// refuse any of them.
inline constexpr acfIID IID_IACFComponentFactory{
    0x4A61C001, 0x0001, 0x0001, {0x41, 0x41, 0x58, 0, 0, 0, 0, 1}};

inline constexpr acfCLSID AAXCompID_AAXCollection{
    0x4A61C002, 0x0001, 0x0001, {0x41, 0x41, 0x58, 0, 0, 0, 0, 2}};
inline constexpr acfCLSID AAXCompID_AAXEffectDescriptor{
    0x4A61C003, 0x0001, 0x0001, {0x41, 0x41, 0x58, 0, 0, 0, 0, 3}};
inline constexpr acfCLSID AAXCompID_AAXComponentDescriptor{
    0x4A61C004, 0x0001, 0x0001, {0x41, 0x41, 0x58, 0, 0, 0, 0, 4}};
inline constexpr acfCLSID AAXCompID_AAXPropertyMap{
    0x4A61C005, 0x0001, 0x0001, {0x41, 0x41, 0x58, 0, 0, 0, 0, 5}};

class IACFComponentFactory : public IACFUnknown
{
public:
  // On success *ppOut holds one reference to the new object, queried for iid.
  virtual ACFRESULT CreateComponent(const acfCLSID& clsid, IACFUnknown* outer, const acfIID& iid,
                                    void** ppOut) = 0;

protected:
  ~IACFComponentFactory() = default;
};
