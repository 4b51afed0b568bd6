#pragma once

#include "AAX/ACFUnknown.h"

// The ACF results and id kinds the registration side needs beside the base ones.
using acfUID = acfIID;
using acfCLSID = acfIID;

constexpr ACFRESULT ACF_FALSE = 1;
constexpr ACFRESULT ACF_E_NOTIMPL = static_cast<ACFRESULT>(0x80004001u);
constexpr ACFRESULT ACF_E_POINTER = static_cast<ACFRESULT>(0x80004003u);
