#pragma once
// A zip archive of files held in memory, made by a zip library (libzip on
// the desktop; in the page the page's own, through an import of the module):
// its bytes, which the caller writes where it writes its other outputs.

#include <cstdint>
#include <string>
#include <vector>

struct ZipMember {
  std::string name;
  std::string bytes;
};

// The archive of the members in their order, compressed, each dated
// `modified` (seconds since 1970, UTC). False with the reason.
bool MakeZipArchive(const std::vector<ZipMember>& members, std::int64_t modified,
                    std::string& archive, std::string& reason);
