#pragma once

#include "IPlug/IPlugEditorDelegate.h"

// Defines the twelve parameters on the framework's parameter list, by ParamIndex.
void DefineParameters(iplug::IEditorDelegate& plugin);
