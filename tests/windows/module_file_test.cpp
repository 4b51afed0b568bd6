/*
 * Checks the built module in two ways: by parsing its PE tables from the bytes on disk, and by
 * loading it to look up resources and version data. PeFile keeps a reference to the byte vector
 * and a pointer to the 64-bit NT headers. The pointer is set only when the DOS signature, the NT
 * signature and the 64-bit optional-header magic all match. Each table read goes through At, which
 * checks the offset against the buffer, and AtRva, which first maps a relative virtual address to
 * a file offset through the section table. A file whose headers fail these checks gives empty
 * lists and zero counts.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "resources/version_record_reader.h"
#include "windows_test_files.h"

// The module as a PE file: what it exports and imports, read from its tables on disk, its
// resources found through the loader, and its version record.
namespace
{

class PeFile
{
public:
  // Only a reference is kept, so the byte vector must outlive this object.
  explicit PeFile(const std::vector<unsigned char>& bytes) : bytes(bytes)
  {
    const auto* dos = At<IMAGE_DOS_HEADER>(0);
    if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE)
      return;
    nt = At<IMAGE_NT_HEADERS64>(static_cast<std::size_t>(dos->e_lfanew));
    // Any failed check leaves nt null. Every later lookup then finds nothing.
    if (!nt || nt->Signature != IMAGE_NT_SIGNATURE ||
        nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC)
      nt = nullptr;
  }

  bool IsDll64() const
  {
    // Both are required: the AMD64 machine type and the DLL flag.
    return nt && nt->FileHeader.Machine == IMAGE_FILE_MACHINE_AMD64 &&
           (nt->FileHeader.Characteristics & IMAGE_FILE_DLL) != 0;
  }

  std::vector<std::string> ExportedNames() const
  {
    std::vector<std::string> names;
    const auto* exports = AtRva<IMAGE_EXPORT_DIRECTORY>(Directory(IMAGE_DIRECTORY_ENTRY_EXPORT));
    if (!exports)
      return names;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
    {
      // AddressOfNames is the address of an array of 4-byte name addresses. Entry i sits at base +
      // 4i, so i = 2 is at base + 8.
      const auto* rva = AtRva<DWORD>(exports->AddressOfNames + i * sizeof(DWORD));
      if (rva)
        names.push_back(TextAt(*rva));
    }
    return names;
  }

  // Every function the export table holds, with a name or by ordinal only.
  DWORD ExportedFunctionCount() const
  {
    const auto* exports = AtRva<IMAGE_EXPORT_DIRECTORY>(Directory(IMAGE_DIRECTORY_ENTRY_EXPORT));
    // NumberOfFunctions counts every slot in the address table, including exports by ordinal only.
    // Comparing it with 7 therefore rules out unnamed exports beside the seven names.
    return exports ? exports->NumberOfFunctions : 0;
  }

  std::vector<std::string> ImportedDlls() const
  {
    std::vector<std::string> dlls;
    DWORD rva = Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
    // The descriptor array ends at a descriptor whose Name is 0. The loop also stops if the next
    // address lies in no section.
    for (const IMAGE_IMPORT_DESCRIPTOR* d = AtRva<IMAGE_IMPORT_DESCRIPTOR>(rva); d && d->Name != 0;
         d = AtRva<IMAGE_IMPORT_DESCRIPTOR>(rva += sizeof(IMAGE_IMPORT_DESCRIPTOR)))
      dlls.push_back(TextAt(d->Name));
    return dlls;
  }

  // The functions imported by name, from every DLL.
  std::vector<std::string> ImportedFunctions() const
  {
    std::vector<std::string> functions;
    DWORD rva = Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
    for (const IMAGE_IMPORT_DESCRIPTOR* d = AtRva<IMAGE_IMPORT_DESCRIPTOR>(rva); d && d->Name != 0;
         d = AtRva<IMAGE_IMPORT_DESCRIPTOR>(rva += sizeof(IMAGE_IMPORT_DESCRIPTOR)))
    {
      // The lookup table is OriginalFirstThunk. When that is zero, FirstThunk holds the same
      // entries in the file on disk.
      DWORD thunk = d->OriginalFirstThunk ? d->OriginalFirstThunk : d->FirstThunk;
      // Each 8-byte entry either has its ordinal bit set or gives the address of a hint/name
      // record. That record is a 2-byte hint followed by the name, which is why the name is read
      // at + sizeof(WORD). The list ends at a zero entry.
      for (const auto* entry = AtRva<IMAGE_THUNK_DATA64>(thunk); entry && entry->u1.AddressOfData;
           entry = AtRva<IMAGE_THUNK_DATA64>(thunk += sizeof(IMAGE_THUNK_DATA64)))
        if (!IMAGE_SNAP_BY_ORDINAL64(entry->u1.Ordinal))
          functions.push_back(
              TextAt(static_cast<DWORD>(entry->u1.AddressOfData) + sizeof(WORD))); // after the hint
    }
    return functions;
  }

private:
  template <typename T> const T* At(std::size_t offset) const
  {
    // With a 120-byte vector, a 24-byte T at offset 100 is refused, since 124 > 120.
    return offset + sizeof(T) <= bytes.size() ? reinterpret_cast<const T*>(&bytes[offset])
                                              : nullptr;
  }

  // A relative virtual address in the file, through the section that holds it.
  template <typename T> const T* AtRva(DWORD rva) const
  {
    if (!nt || rva == 0)
      return nullptr;
    const auto* sections = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i)
    {
      const IMAGE_SECTION_HEADER& s = sections[i];
      // Only the section's raw data counts, so an address inside the virtual size but past
      // SizeOfRawData is not found. Example: a section at virtual address 0x1000 with raw data at
      // file offset 0x400 maps 0x1010 to offset 0x410.
      if (rva >= s.VirtualAddress && rva < s.VirtualAddress + s.SizeOfRawData)
        return At<T>(s.PointerToRawData + (rva - s.VirtualAddress));
    }
    return nullptr;
  }

  DWORD Directory(int entry) const
  {
    // Returns 0 when the headers did not parse, and AtRva treats 0 as absent.
    return nt ? nt->OptionalHeader.DataDirectory[entry].VirtualAddress : 0;
  }

  std::string TextAt(DWORD rva) const
  {
    const char* text = AtRva<char>(rva);
    // strnlen limits the scan to the buffer's size.
    return text ? std::string(text, strnlen(text, bytes.size())) : std::string();
  }

  const std::vector<unsigned char>& bytes;
  const IMAGE_NT_HEADERS64* nt = nullptr;
};

// The library, loaded as a host loads it, freed at the end.
struct LoadedModule
{
  LoadedModule() : module(LoadLibraryW(windows_test::ModulePath().c_str())) {}
  ~LoadedModule() { FreeLibrary(module); }
  HMODULE module;
};

} // namespace

TEST(ModuleFile, IsA64BitDllThatExportsTheSevenEntryPointsAndNothingElse)
{
  const std::vector<unsigned char> bytes = windows_test::ReadFileBytes(windows_test::ModulePath());
  const PeFile file(bytes);
  // Asserted first, because every later check needs parsed headers.
  ASSERT_TRUE(file.IsDll64());
  std::vector<std::string> names = file.ExportedNames();
  // Sorting makes the comparison independent of the order in the table.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ACFCanUnloadNow", "ACFGetClassFactory",
                                             "ACFGetSDKVersion", "ACFRegisterComponent",
                                             "ACFRegisterPlugin", "ACFShutdown", "ACFStartup"}));
  EXPECT_EQ(file.ExportedFunctionCount(), 7u);
}

TEST(ModuleFile, ImportsOnlyWindowsOwnLibraries)
{
  const std::vector<unsigned char> bytes = windows_test::ReadFileBytes(windows_test::ModulePath());
  const std::vector<std::string> dlls = PeFile(bytes).ImportedDlls();
  ASSERT_FALSE(dlls.empty());
  // Windows' own are the system folder's; the compiler's runtime DLLs are not among them.
  wchar_t system[MAX_PATH];
  // The returned length excludes the terminator, so it marks where the DLL name is joined on.
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  for (const std::string& dll : dlls)
  {
    EXPECT_EQ(dll.find("libstdc++"), std::string::npos);
    EXPECT_EQ(dll.find("libgcc"), std::string::npos);
    EXPECT_EQ(dll.find("libwinpthread"), std::string::npos);
    const std::wstring path =
        std::wstring(system, length) + L"\\" + std::wstring(dll.begin(), dll.end());
    // Attributes are found only if a file of that name exists in the system folder.
    EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << dll;
  }
}

// Functions of Windows 10 1607 and later are looked up at run time, so that the host and the
// module start on older systems too.
TEST(HostAndModuleFiles, ImportNoDpiFunctionOfNewerWindows)
{
  const std::wstring files[] = {windows_test::ModulePath(),
                                windows_test::BesideProgram(JASK_HOST_FROM_TESTS)};
  for (const std::wstring& path : files)
  {
    const std::vector<unsigned char> bytes = windows_test::ReadFileBytes(path);
    const std::vector<std::string> functions = PeFile(bytes).ImportedFunctions();
    // GetProcAddress must be imported, because the newer functions below have to be reached
    // through it.
    ASSERT_NE(std::find(functions.begin(), functions.end(), "GetProcAddress"), functions.end())
        << windows_test::Narrow(path);
    for (const char* newer :
         {"GetDpiForWindow", "SetProcessDpiAwarenessContext", "SetThreadDpiAwarenessContext",
          "AdjustWindowRectExForDpi", "GetSystemMetricsForDpi"})
      EXPECT_EQ(std::find(functions.begin(), functions.end(), newer), functions.end())
          << windows_test::Narrow(path) << " imports " << newer;
  }
}

TEST(ModuleFile, ThePicturesAndTheFontAreResourcesFoundByName)
{
  const LoadedModule loaded;
  ASSERT_NE(loaded.module, nullptr);
  const struct
  {
    const char* name;
    std::wstring file;
  } rows[] = {
      {"BG@2X.PNG", windows_test::BesideProgram(JASK_PICTURES_FROM_TESTS "/bg-2x.png")},
      {"knob@2x.png", windows_test::BesideProgram(JASK_PICTURES_FROM_TESTS "/knob-2x.png")},
      {"Bypass@2X.png", windows_test::BesideProgram(JASK_PICTURES_FROM_TESTS "/bypass-2x.png")},
      {"ROBOTO-REGULAR.TTF", windows_test::BesideProgram(JASK_FONT_FROM_TESTS)}};
  for (const auto& row : rows)
  {
    // Type 10 is RT_RCDATA. Name lookup ignores case, which is why the rows mix upper and lower
    // case.
    const HRSRC resource = FindResourceA(loaded.module, row.name, MAKEINTRESOURCEA(10));
    ASSERT_NE(resource, nullptr) << row.name;
    const auto* data =
        static_cast<const unsigned char*>(LockResource(LoadResource(loaded.module, resource)));
    const DWORD size = SizeofResource(loaded.module, resource);
    const std::vector<unsigned char> expected = windows_test::ReadFileBytes(row.file);
    ASSERT_FALSE(expected.empty()) << windows_test::Narrow(row.file);
    // The resource must match the file beside the program byte for byte.
    EXPECT_EQ(std::vector<unsigned char>(data, data + size), expected) << row.name;
  }
  // There is no resource named BG.PNG.
  EXPECT_EQ(FindResourceA(loaded.module, "BG.PNG", MAKEINTRESOURCEA(10)), nullptr);
}

TEST(ModuleFile, CarriesItsVersionRecordAsAVersionResource)
{
  VersionRecord record;
  ASSERT_TRUE(ReadVersionRecord(windows_test::Narrow(windows_test::ModulePath()).c_str(), record));
  EXPECT_EQ(record.productName, "Jask");
  EXPECT_EQ(record.companyName, "Dravik");
  EXPECT_EQ(record.fileVersion, "0.0.1");
  EXPECT_EQ(record.productVersion, "0.0.1");

  const std::wstring path = windows_test::ModulePath();
  DWORD ignored = 0;
  // The first call gives the size of the version block, and the second fills it.
  std::vector<unsigned char> block(GetFileVersionInfoSizeW(path.c_str(), &ignored));
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // The fixed version packs major and minor into MS and build and private into LS, 16 bits each.
  // 0x00010000 means build 1 and private 0, so 0.0.1.0.
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00000000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
}
