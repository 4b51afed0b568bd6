/*
 * Checks that RingBuffer delays by exactly its size. For several sizes a fresh buffer reads zeros
 * for the first size steps, then returns each written sample size steps later. Its index stays
 * within [0, size), and Clear brings back silence and index 0.
 */
#include "dsp/ring_buffer.h"

#include <gtest/gtest.h>

TEST(RingBuffer, ReturnsEachSampleExactlySizeStepsLater)
{
  for (int size : {1, 2, 7, 439})
  {
    SCOPED_TRACE(testing::Message() << "size " << size);
    RingBuffer line;
    EXPECT_EQ(line.buffer, nullptr);
    line.Allocate(size);
    EXPECT_EQ(line.size, size);
    EXPECT_EQ(line.index, 0);
    for (int pass = 0; pass < 2; ++pass)
    {
      for (int step = 0; step < 3 * size; ++step)
      {
        // Read comes before Write, so step n reads what step n - size wrote, the value n - size +
        // 1; e.g. size 2 at step 5 reads 4.
        const float expected = step < size ? 0.0f : static_cast<float>(step - size + 1);
        ASSERT_EQ(line.Read(), expected) << "pass " << pass << " step " << step;
        line.Write(static_cast<float>(step + 1));
        ASSERT_GE(line.index, 0);
        ASSERT_LT(line.index, size);
      }
      // The second pass starts from Clear and must see silence again.
      line.Write(99.0f);
      line.Clear();
      EXPECT_EQ(line.index, 0);
    }
  }
}
