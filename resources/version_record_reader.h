#pragma once
#include "resources/version_record.h"

// Reads the version record from a module file without loading the module: from an
// ELF64 little-endian file by its section headers, on Windows the VERSIONINFO
// resource (version_resource_reader.cpp). False when the file cannot be read, is
// no such file, has no record, or the record is malformed; `out` is then left as
// it was.
bool ReadVersionRecord(const char* modulePath, VersionRecord& out);
