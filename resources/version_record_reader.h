#pragma once
#include "resources/version_record.h"

// Reads the version record from an ELF64 little-endian module file by its
// section headers, without loading the module. False when the file cannot be
// read, is no such ELF file, has no record section, or the record is malformed;
// `out` is then left as it was.
bool ReadVersionRecord(const char* modulePath, VersionRecord& out);
