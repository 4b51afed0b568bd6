/*
 * Checks the module's exported surface. It parses the ELF64 dynamic symbol table straight from the
 * file and requires the defined global, weak or unique symbols to be exactly the seven ACF entry
 * points. It then loads the module with dlopen to confirm those names resolve and known internal
 * names do not. The parser is also run on a truncated file, which must end in a fatal failure
 * rather than a read past the buffer.
 */
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace
{

// Copies sizeof(T) bytes from offset into value; a fatal failure where the file ends first.
template <typename T> void ReadAt(const std::vector<char>& bytes, std::size_t offset, T& value)
{
  ASSERT_LE(offset, bytes.size());
  // Written as a subtraction, so offset plus size cannot overflow; the first assertion ensures the
  // subtraction does not wrap.
  ASSERT_LE(sizeof value, bytes.size() - offset) << "the file ends inside a table at " << offset;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
}

// The names of the symbols the file defines in its dynamic symbol table: what the loader can
// find in it.
void ReadDefinedDynamicSymbols(const std::vector<char>& bytes, std::set<std::string>& names)
{
  Elf64_Ehdr header;
  ASSERT_GE(bytes.size(), sizeof header);
  std::memcpy(&header, bytes.data(), sizeof header);
  ASSERT_EQ(std::memcmp(header.e_ident, ELFMAG, SELFMAG), 0);
  ASSERT_EQ(header.e_ident[EI_CLASS], ELFCLASS64);

  // Each section header is read at e_shoff + i * e_shentsize through ReadAt, so it must lie inside
  // the file.
  for (std::size_t i = 0; i < header.e_shnum; ++i)
  {
    Elf64_Shdr symbols;
    ASSERT_NO_FATAL_FAILURE(ReadAt(bytes, header.e_shoff + i * header.e_shentsize, symbols));
    if (symbols.sh_type != SHT_DYNSYM)
      continue;
    Elf64_Shdr strings;
    // sh_link of a dynamic symbol section is the index of its string table's section header.
    ASSERT_NO_FATAL_FAILURE(
        ReadAt(bytes, header.e_shoff + symbols.sh_link * header.e_shentsize, strings));
    for (std::size_t offset = 0; offset + sizeof(Elf64_Sym) <= symbols.sh_size;
         offset += sizeof(Elf64_Sym))
    {
      Elf64_Sym symbol;
      ASSERT_NO_FATAL_FAILURE(ReadAt(bytes, symbols.sh_offset + offset, symbol));
      const int binding = ELF64_ST_BIND(symbol.st_info);
      // Undefined symbols are imports and local ones are invisible to the loader, so both are
      // skipped.
      if (symbol.st_shndx == SHN_UNDEF ||
          (binding != STB_GLOBAL && binding != STB_WEAK && binding != STB_GNU_UNIQUE))
        continue;
      const std::size_t name = strings.sh_offset + symbol.st_name;
      ASSERT_LT(name, bytes.size());
      const auto end =
          std::find(bytes.begin() + static_cast<std::ptrdiff_t>(name), bytes.end(), '\0');
      // The name must end with a NUL inside the buffer, so inserting it as a C string stays within
      // the file.
      ASSERT_NE(end, bytes.end()) << "a symbol name runs to the end of the file";
      names.insert(bytes.data() + name);
    }
  }
}

const std::set<std::string> kEntryPoints = {
    "ACFRegisterPlugin", "ACFRegisterComponent", "ACFGetClassFactory", "ACFCanUnloadNow",
    "ACFStartup",        "ACFShutdown",          "ACFGetSDKVersion"};

TEST(Module, IsNamedJaskAaxplugin)
{
  const std::string path = JASK_MODULE_PATH;
  EXPECT_TRUE(path.ends_with("/Jask.aaxplugin")) << path;
}

TEST(Module, DynamicSymbolTableHoldsExactlyTheEntryPoints)
{
  std::ifstream file(JASK_MODULE_PATH, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
  std::set<std::string> names;
  ASSERT_NO_FATAL_FAILURE(ReadDefinedDynamicSymbols(bytes, names));
  EXPECT_EQ(names, kEntryPoints);
}

// The reader stops at a file shorter than its header instead of reading past it.
void ReadSymbolsOfAShortFile()
{
  // Only the four magic bytes, far shorter than an Elf64_Ehdr.
  const std::vector<char> bytes(ELFMAG, ELFMAG + SELFMAG);
  std::set<std::string> names;
  ReadDefinedDynamicSymbols(bytes, names);
}

TEST(Module, SymbolReaderStopsAtAShortFile)
{
  // The failure text must contain "sizeof header", the expression in the first size assertion.
  EXPECT_FATAL_FAILURE(ReadSymbolsOfAShortFile(), "sizeof header");
}

TEST(Module, LoaderFindsTheEntryPointsAndNothingInside)
{
  // RTLD_NOW resolves every reference at load, so an unresolved import fails here.
  void* handle = dlopen(JASK_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  for (const std::string& name : kEntryPoints)
    EXPECT_NE(dlsym(handle, name.c_str()), nullptr) << name;
  // Both plain and mangled forms are listed, so the names must be hidden whatever linkage they
  // have.
  const char* internals[] = {
      "DescribeEffects",
      "_Z15DescribeEffectsP15AAX_ICollection",
      "AAXRegisterPlugin",
      "_Z17AAXRegisterPluginP11IACFUnknownPS0_",
      "_ZN5iplug14RenderCallbackEPKPvPKv",
      "_ZN5iplug17DescribeComponentEP21AAX_IEffectDescriptorRKNS_9SetupInfoE",
      "_Z16ForwardAssertionPKciS0_i",
      "CreatePluginInstance",
      "DllMain"};
  for (const char* name : internals)
    EXPECT_EQ(dlsym(handle, name), nullptr) << name;
  dlclose(handle);
}

} // namespace
