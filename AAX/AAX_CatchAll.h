#pragma once

#include "AAX/AAX.h"

// Host-facing operations return codes; an exception must never cross into the host.
template <typename Body> AAX_Result AAX_CatchAll(Body&& body) noexcept
{
  try
  {
    return body();
  }
  catch (...)
  {
    return AAX_ERROR_UNKNOWN_EXCEPTION;
  }
}
