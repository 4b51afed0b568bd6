#pragma once

#include <vector>

namespace jaskhost
{

constexpr int kDemoSampleRate = 44100;
constexpr int kDemoChannels = 2;

// A few seconds of stereo test signal, interleaved: clicks, a chord and a noise burst, with
// silence after each so the reverb can be heard. The same samples every time.
std::vector<float> DemoSignal();

} // namespace jaskhost
