#pragma once
#include <string>

// The module's version record: names and versions that a host reads from the
// module file on disk, without loading it.
//
// Layout of the section's contents: the magic "JVR1", then pairs of
// zero-terminated key and value texts, closed by an empty key.
// Keys: "ProductName", "CompanyName", "FileVersion", "ProductVersion".
//
// Keeping the record in a module: the record lives in version_record.cpp, built
// as the object library jask_version_record; jask_resources puts that object
// file directly on the link line of whatever links it (not through the archive,
// from which the linker would drop an object that nothing refers to). The record
// is marked used and retained, so -Wl,--gc-sections keeps it as well.
inline constexpr char kVersionRecordSection[] = ".jask_version";
inline constexpr char kVersionRecordMagic[4] = {'J', 'V', 'R', '1'};

struct VersionRecord
{
  std::string productName;
  std::string companyName;
  std::string fileVersion;
  std::string productVersion;
};
