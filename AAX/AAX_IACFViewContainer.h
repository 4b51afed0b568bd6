#pragma once

#include <cstdint>

#include "AAX/AAX.h"
#include "AAX/ACFUnknown.h"

// The host's view that an effect's editor lives in: on Windows a parent window.
enum AAX_EViewContainer_Type : std::int32_t
{
  AAX_eViewContainer_Type_NULL = 0,
  AAX_eViewContainer_Type_NSView = 1,
  AAX_eViewContainer_Type_UIView = 2,
  AAX_eViewContainer_Type_HWND = 3,
};

struct AAX_Point
{
  float vert = 0.0f;
  float horz = 0.0f;
};

class AAX_IACFViewContainer : public IACFUnknown
{
public:
  virtual std::int32_t GetType() = 0;
  // The native view: for AAX_eViewContainer_Type_HWND, the parent window's HWND.
  virtual void* GetPtr() = 0;
  virtual AAX_Result GetModifiers(std::uint32_t* oModifiers) = 0;
  // The editor asks for a new size of the view, in the host's pixels.
  virtual AAX_Result SetViewSize(AAX_Point& iSize) = 0;

protected:
  ~AAX_IACFViewContainer() = default;
};

constexpr acfIID IID_IAAXViewContainerV1{
    0x4A61C017, 0x0001, 0x0002, {0x41, 0x41, 0x58, 0, 0, 0, 1, 8}};
