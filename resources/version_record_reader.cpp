/*
 * Finds the version record in an ELF64 little-endian module by reading the file directly. The
 * reads go in order: the ELF header, the section header table, the section-name table, and then
 * the section named kVersionRecordSection. ModuleFile refuses any read outside the file's length,
 * so offsets taken from the file cannot reach past its end. ParseRecord checks the magic and walks
 * key/value texts up to an empty key. It fills `out` only when all four known keys were present,
 * so every failure leaves `out` as it was.
 */
#include "resources/version_record_reader.h"

#include <elf.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

// Header structs are filled by raw byte reads, so the host's byte order must match the file's.
static_assert(std::endian::native == std::endian::little,
              "headers are read as they lie in a little-endian file");

namespace
{

class ModuleFile
{
public:
  explicit ModuleFile(const char* path) : in_(path, std::ios::binary)
  {
    if (in_)
    {
      in_.seekg(0, std::ios::end);
      const std::streamoff end = in_.tellg();
      // tellg gives -1 on failure. The size then stays 0, and every non-empty read fails.
      size_ = end > 0 ? static_cast<std::uint64_t>(end) : 0;
    }
  }

  // Every offset and size comes from the file itself, so each read is checked
  // against the file's length before it is tried.
  bool Read(std::uint64_t offset, std::uint64_t count, void* into)
  {
    // Comparing against size_ - offset avoids the overflow that offset + count could hit with a
    // huge count read from the file.
    if (offset > size_ || count > size_ - offset)
      return false;
    in_.seekg(static_cast<std::streamoff>(offset));
    in_.read(static_cast<char*>(into), static_cast<std::streamsize>(count));
    // gcount confirms that every requested byte arrived.
    return static_cast<std::uint64_t>(in_.gcount()) == count;
  }

  bool Read(std::uint64_t offset, std::uint64_t count, std::vector<char>& into)
  {
    if (offset > size_ || count > size_ - offset)
      return false;
    into.resize(count);
    // An empty range succeeds with an empty vector, without touching the stream.
    return count == 0 || Read(offset, count, into.data());
  }

  std::uint64_t size() const { return size_; }

private:
  std::ifstream in_;
  std::uint64_t size_ = 0;
};

bool IsElf64LittleEndian(const Elf64_Ehdr& header)
{
  // The section table is read as an array of Elf64_Shdr, so its entry size must match exactly. An
  // e_shoff of 0 means there is no table.
  return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
         header.e_ident[EI_CLASS] == ELFCLASS64 && header.e_ident[EI_DATA] == ELFDATA2LSB &&
         header.e_shentsize == sizeof(Elf64_Shdr) && header.e_shoff != 0;
}

bool ReadSectionHeaders(ModuleFile& file, const Elf64_Ehdr& header,
                        std::vector<Elf64_Shdr>& sections, std::uint32_t& namesIndex)
{
  // With 0xff00 sections or more, the real count and the names index sit in
  // section 0's header.
  Elf64_Shdr first;
  if (!file.Read(header.e_shoff, sizeof first, &first))
    return false;
  // This is ELF extended numbering: e_shnum 0 moves the count into section 0's sh_size, and
  // SHN_XINDEX moves the names index into its sh_link.
  const std::uint64_t count = header.e_shnum != 0 ? header.e_shnum : first.sh_size;
  namesIndex = header.e_shstrndx != SHN_XINDEX ? header.e_shstrndx : first.sh_link;
  // Bounding the count by the file size keeps resize from trusting a huge value. A 4096-byte file
  // allows at most 64 headers.
  if (count == 0 || count > file.size() / sizeof(Elf64_Shdr) || namesIndex >= count)
    return false;
  sections.resize(count);
  return file.Read(header.e_shoff, count * sizeof(Elf64_Shdr), sections.data());
}

bool ReadSectionContents(ModuleFile& file, const Elf64_Shdr& section, std::vector<char>& into)
{
  // NOBITS sections occupy no bytes in the file, so their offset and size describe nothing to
  // read.
  return section.sh_type != SHT_NOBITS && file.Read(section.sh_offset, section.sh_size, into);
}

// Takes the zero-terminated text at `pos`, moving past its NUL.
bool TakeText(const std::vector<char>& data, std::size_t& pos, std::string& text)
{
  // The search is bounded by the bytes left. Running out with no NUL, including when pos sits at
  // the end, gives false.
  const void* end = std::memchr(data.data() + pos, '\0', data.size() - pos);
  if (end == nullptr)
    return false;
  text.assign(data.data() + pos, static_cast<const char*>(end));
  pos += text.size() + 1;
  return true;
}

bool ParseRecord(const std::vector<char>& data, VersionRecord& out)
{
  if (data.size() < sizeof kVersionRecordMagic ||
      std::memcmp(data.data(), kVersionRecordMagic, sizeof kVersionRecordMagic) != 0)
  {
    return false;
  }
  VersionRecord record;
  const struct
  {
    const char* key;
    std::string VersionRecord::*field;
  } fields[] = {
      {"ProductName", &VersionRecord::productName},
      {"CompanyName", &VersionRecord::companyName},
      {"FileVersion", &VersionRecord::fileVersion},
      {"ProductVersion", &VersionRecord::productVersion},
  };
  unsigned found = 0;
  std::size_t pos = sizeof kVersionRecordMagic;
  std::string key;
  std::string value;
  while (true)
  {
    if (!TakeText(data, pos, key))
      return false;
    if (key.empty())
      break;
    if (!TakeText(data, pos, value))
      return false;
    // Keys we do not know are skipped, so a later record may carry more.
    for (unsigned i = 0; i < std::size(fields); ++i)
    {
      if (key == fields[i].key)
      {
        record.*fields[i].field = value;
        // Bit i marks key i, so all four keys give 0b1111. A repeated key overwrites its earlier
        // value.
        found |= 1u << i;
      }
    }
  }
  if (found != (1u << std::size(fields)) - 1)
    return false;
  out = std::move(record);
  return true;
}

} // namespace

bool ReadVersionRecord(const char* modulePath, VersionRecord& out)
{
  if (modulePath == nullptr)
    return false;
  ModuleFile file(modulePath);
  Elf64_Ehdr header;
  if (!file.Read(0, sizeof header, &header) || !IsElf64LittleEndian(header))
    return false;

  std::vector<Elf64_Shdr> sections;
  std::uint32_t namesIndex = 0;
  if (!ReadSectionHeaders(file, header, sections, namesIndex))
    return false;
  std::vector<char> names;
  if (!ReadSectionContents(file, sections[namesIndex], names))
    return false;

  for (const Elf64_Shdr& section : sections)
  {
    // The name offset must lie inside the names table. The strnlen test below also skips a name
    // with no NUL before the table ends.
    if (section.sh_name >= names.size())
      continue;
    const char* name = names.data() + section.sh_name;
    const std::size_t room = names.size() - section.sh_name;
    if (strnlen(name, room) == room || std::strcmp(name, kVersionRecordSection) != 0)
      continue;
    std::vector<char> contents;
    // The first section with the name decides. A malformed one returns false without searching
    // further.
    return ReadSectionContents(file, section, contents) && ParseRecord(contents, out);
  }
  return false;
}
