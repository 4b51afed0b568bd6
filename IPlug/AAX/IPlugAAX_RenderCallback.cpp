#include "IPlug/AAX/IPlugAAX_RenderCallback.h"

namespace iplug {

void RenderCallback(void* const[], const void*) {}

}  // namespace iplug
