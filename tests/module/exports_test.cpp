#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace
{

// The names of the symbols the file defines in its dynamic symbol table: what the loader can
// find in it.
std::set<std::string> DefinedDynamicSymbols(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
  Elf64_Ehdr header;
  EXPECT_GE(bytes.size(), sizeof header);
  std::memcpy(&header, bytes.data(), sizeof header);
  EXPECT_EQ(std::memcmp(header.e_ident, ELFMAG, SELFMAG), 0);
  EXPECT_EQ(header.e_ident[EI_CLASS], ELFCLASS64);

  auto section = [&](std::size_t index)
  {
    Elf64_Shdr s;
    std::memcpy(&s, bytes.data() + header.e_shoff + index * header.e_shentsize, sizeof s);
    return s;
  };
  std::set<std::string> names;
  for (std::size_t i = 0; i < header.e_shnum; ++i)
  {
    const Elf64_Shdr symbols = section(i);
    if (symbols.sh_type != SHT_DYNSYM)
      continue;
    const Elf64_Shdr strings = section(symbols.sh_link);
    for (std::size_t offset = 0; offset + sizeof(Elf64_Sym) <= symbols.sh_size;
         offset += sizeof(Elf64_Sym))
    {
      Elf64_Sym symbol;
      std::memcpy(&symbol, bytes.data() + symbols.sh_offset + offset, sizeof symbol);
      const int binding = ELF64_ST_BIND(symbol.st_info);
      if (symbol.st_shndx == SHN_UNDEF ||
          (binding != STB_GLOBAL && binding != STB_WEAK && binding != STB_GNU_UNIQUE))
        continue;
      names.insert(bytes.data() + strings.sh_offset + symbol.st_name);
    }
  }
  return names;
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
  EXPECT_EQ(DefinedDynamicSymbols(JASK_MODULE_PATH), kEntryPoints);
}

TEST(Module, LoaderFindsTheEntryPointsAndNothingInside)
{
  void* handle = dlopen(JASK_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  for (const std::string& name : kEntryPoints)
    EXPECT_NE(dlsym(handle, name.c_str()), nullptr) << name;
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
