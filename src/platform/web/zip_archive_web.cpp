// The fab order's zip in the page, which has no libzip: the page's script
// makes it with fflate (a zip library from the npm registry, page.js) from
// the members this hands it, and gives the archive back in two steps, its
// size and then its bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/zip_archive.h"

#define WEB_IMPORT(name) __attribute__((import_module("cuprex"), import_name(name)))

extern "C" {
// Zips `count` members described at `table` (name address, name length,
// bytes address, bytes length: four 32-bit words each), each dated
// `modified` (seconds since 1970); the archive's size, or -1 when it could
// not be made.
WEB_IMPORT("zip_make")
std::int32_t ZipMake(const std::uint32_t* table, std::int32_t count, double modified);
// Copies the archive that zip_make made to `to` and lets it go.
WEB_IMPORT("zip_take") void ZipTake(char* to);
}

bool MakeZipArchive(const std::vector<ZipMember>& members, std::int64_t modified,
                    std::string& archive, std::string& reason) {
  std::vector<std::uint32_t> table;
  for (const ZipMember& member : members) {
    table.push_back(
        static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(member.name.data())));
    table.push_back(static_cast<std::uint32_t>(member.name.size()));
    table.push_back(
        static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(member.bytes.data())));
    table.push_back(static_cast<std::uint32_t>(member.bytes.size()));
  }
  const std::int32_t size = ZipMake(table.data(), static_cast<std::int32_t>(members.size()),
                                    static_cast<double>(modified));
  if (size < 0) {
    reason = "zip: the page could not make the archive";
    return false;
  }
  archive.resize(static_cast<std::size_t>(size));
  ZipTake(archive.data());
  return true;
}
