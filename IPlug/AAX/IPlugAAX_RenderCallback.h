#pragma once

namespace iplug
{

// The algorithm callback of every component: renders each instance whose context lies in
// [instancesBegin, instancesEnd).
void RenderCallback(void* const instancesBegin[], const void* instancesEnd);

} // namespace iplug
