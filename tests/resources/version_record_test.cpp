/*
 * Checks ReadVersionRecord against built modules and against files that must yield nothing. Good
 * modules, this test program through /proc/self/exe among them, must give the expected record.
 * Missing, empty, non-ELF and section-less files, and copies of a good module each damaged in one
 * way, must fail and leave the caller's record untouched. Damaged copies and empty files are
 * written to the temporary directory and removed after use.
 */
#include "resources/version_record_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "resources/decoded_picture.h"

namespace
{

void ExpectJaskRecord(const VersionRecord& r)
{
  EXPECT_EQ(r.productName, "Jask");
  EXPECT_EQ(r.companyName, "Dravik");
  EXPECT_EQ(r.fileVersion, "0.0.1");
  EXPECT_EQ(r.productVersion, "0.0.1");
}

class ModuleWithRecord : public testing::TestWithParam<const char*>
{
};

TEST_P(ModuleWithRecord, RecordIsReadFromTheFile)
{
  VersionRecord record;
  ASSERT_TRUE(ReadVersionRecord(GetParam(), record)) << GetParam();
  ExpectJaskRecord(record);
}

std::string ModuleName(const testing::TestParamInfo<const char*>& info)
{
  // Must stay in the same order and count as the values given to the instantiation below.
  const char* names[] = {"SharedObject", "SharedObjectWithGcSections", "ThisTestProgram"};
  return names[info.index];
}

// This test program links jask_resources as well.
INSTANTIATE_TEST_SUITE_P(Modules, ModuleWithRecord,
                         testing::Values(JASK_PROBE_MODULE, JASK_PROBE_MODULE_GC, "/proc/self/exe"),
                         ModuleName);

std::string TempPath(const char* tag)
{
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  // The file name is built from the current test's name and the tag, inside the system's temporary
  // directory.
  return (std::filesystem::temp_directory_path() /
          (std::string("jask_") + info->name() + "_" + tag))
      .string();
}

bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // The stream's state after the write reports both open and write failures.
  return static_cast<bool>(out);
}

// Reading a file that holds no usable record fails and leaves the output alone.
void ExpectNoRecord(const std::string& path)
{
  // Fields are preset so that a reader that writes into the output before failing would be caught.
  VersionRecord record{"a", "b", "c", "d"};
  EXPECT_FALSE(ReadVersionRecord(path.c_str(), record)) << path;
  EXPECT_EQ(record.productName, "a");
  EXPECT_EQ(record.productVersion, "d");
}

TEST(VersionRecordReader, FilesWithoutARecordGiveNone)
{
  ExpectNoRecord(JASK_PROBE_MODULE_BARE); // an ELF module, but without the section
  ExpectNoRecord(JASK_ROBOTO_TTF);        // not ELF at all
  ExpectNoRecord("/nonexistent/jask/module.so");
  const std::string empty = TempPath("empty");
  ASSERT_TRUE(WriteFile(empty, {}));
  ExpectNoRecord(empty);
  std::filesystem::remove(empty);
  VersionRecord record;
  EXPECT_FALSE(ReadVersionRecord(nullptr, record));
}

// Each row damages a copy of a good module in one way.
struct Damage
{
  const char* what;
  void (*apply)(std::vector<unsigned char>& module, std::size_t record);
};

// Offsets count from the record's start at the text JVR1ProductName, so at + 3 turns its 1 into 2;
// byte 4 of an ELF file is its class byte, where 1 means 32-bit.
const Damage kDamages[] = {
    {"magic", [](std::vector<unsigned char>& m, std::size_t at) { m[at + 3] = '2'; }},
    {"missing key",
     [](std::vector<unsigned char>& m, std::size_t at)
     {
       // "CompanyName" becomes an unknown key, so the maker is missing.
       auto pos = std::search(m.begin() + at, m.end(), "CompanyName", "CompanyName" + 11);
       ASSERT_NE(pos, m.end());
       *(pos + 10) = 'X';
     }},
    {"unterminated",
     [](std::vector<unsigned char>& m, std::size_t at)
     {
       // Fill the record's tail so the last text runs into the section's end.
       auto pos = std::search(m.begin() + at, m.end(), "ProductVersion", "ProductVersion" + 14);
       ASSERT_NE(pos, m.end());
       // Overwrites 22 bytes from the key: its 14 letters, one byte after them, five for the
       // length of 0.0.1, and two more.
       std::fill(pos, pos + 14 + 1 + 5 + 2, 'x');
     }},
    {"section headers cut off",
     [](std::vector<unsigned char>& m, std::size_t) { m.resize(m.size() - 64); }},
    {"not 64-bit", [](std::vector<unsigned char>& m, std::size_t) { m[4] = 1; }},
};

TEST(VersionRecordReader, DamagedRecordsAreRefused)
{
  const std::vector<unsigned char> good = ReadFileBytes(JASK_PROBE_MODULE);
  ASSERT_FALSE(good.empty());
  const char magic[] = "JVR1ProductName";
  const auto found = std::search(good.begin(), good.end(), magic, magic + std::strlen(magic));
  ASSERT_NE(found, good.end());
  // Byte offset of the record inside the module file, handed to each damage.
  const std::size_t record = static_cast<std::size_t>(found - good.begin());

  for (const Damage& d : kDamages)
  {
    // Each damage starts from a fresh copy of the good bytes, so damages never combine.
    std::vector<unsigned char> damaged = good;
    d.apply(damaged, record);
    const std::string path = TempPath("damaged");
    ASSERT_TRUE(WriteFile(path, damaged));
    SCOPED_TRACE(d.what);
    ExpectNoRecord(path);
    std::filesystem::remove(path);
  }
}

} // namespace
