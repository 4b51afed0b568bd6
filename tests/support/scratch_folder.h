#pragma once

// A folder of the test's own under the system's temporary folder, made before each test and
// removed with everything in it after.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

class ScratchFolderTest : public ::testing::Test
{
protected:
  explicit ScratchFolderTest(std::string prefix) : mPrefix(std::move(prefix)) {}

  void SetUp() override
  {
    std::string pattern = (std::filesystem::temp_directory_path() / (mPrefix + "-XXXXXX")).string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override
  {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // The names in the folder, hidden temporary files included, sorted.
  std::vector<std::string> Files() const
  {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path folder;

private:
  std::string mPrefix;
};
