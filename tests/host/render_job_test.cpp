/*
 * Runs RenderFrames over an input of unknown length. A callback feeds it three seconds of silence,
 * pausing a little over a second first, and the test checks that the progress bar reports seconds
 * rendered instead of a percentage.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include "host/audio_file.h"
#include "host/render_job.h"
#include "loaded_effect.h"

namespace
{

TEST(RenderJob, ARenderOfUnknownLengthShowsTheSecondsDoneNotAFraction)
{
  LoadedEffect loaded;
  auto instance = loaded.NewInstance(1);
  jaskhost::RenderPlan plan;
  plan.inputFrames = jaskhost::AudioReader::kUnknownLength;
  std::ostringstream shown;
  jaskhost::ProgressBar progress(shown, true, 44100);
  // 3 * 44100 frames: three seconds at the 44100 Hz given to the progress bar.
  long long left = 3 * 44100;
  bool waited = false;
  jaskhost::RenderFrames(
      *instance, plan,
      [&](float* interleaved, long long frames)
      {
        // The bar stays away for a render's first second.
        if (!waited)
          std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        waited = true;
        const long long count = std::min(frames, left);
        std::fill(interleaved, interleaved + count, 0.0f);
        left -= count;
        return count;
      },
      [](const float*, long long) {}, &progress);
  EXPECT_NE(shown.str().find("\r3 s rendered"), std::string::npos) << shown.str();
  // No '%' anywhere shows that no fraction was printed.
  EXPECT_EQ(shown.str().find('%'), std::string::npos) << shown.str();
}

} // namespace
