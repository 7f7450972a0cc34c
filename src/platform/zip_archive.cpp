/*
 * Builds the archive in a libzip memory source, then copies that source's bytes into the caller's
 * string. Adding a member only registers it: zip_close does the compressing and writing, so the
 * members' buffers must stay unchanged until then. The first failure sets the reason and skips the
 * steps after it.
 */
#include "platform/zip_archive.h"

#include <zip.h>

#include <memory>

namespace {

// Copies the text before zip_error_fini, which may free the storage behind it.
std::string ErrorText(zip_error_t* error) {
  std::string text = zip_error_strerror(error);
  zip_error_fini(error);
  return text;
}

std::string ErrorText(zip_t* archive) { return zip_error_strerror(zip_get_error(archive)); }

bool AddMember(zip_t* archive, const ZipMember& member, std::int64_t modified,
               std::string& reason) {
  // The final 0 leaves the buffer's ownership with the member's string; libzip must not free it.
  zip_source_t* source = zip_source_buffer(archive, member.bytes.data(), member.bytes.size(), 0);
  if (source == nullptr) {
    reason = ErrorText(archive);
    return false;
  }
  const zip_int64_t index = zip_file_add(archive, member.name.c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // The archive takes over the source only when zip_file_add succeeds, so after a failure it is
    // still ours to free.
    zip_source_free(source);
    reason = ErrorText(archive);
    return false;
  }
  // zlib's fastest level: the text of Gerber files deflates to some 8 % at
  // it, a few points more than at the best, in a fifth of the time.
  if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1) != 0 ||
      zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), static_cast<time_t>(modified),
                         0) != 0) {
    reason = ErrorText(archive);
    return false;
  }
  return true;
}

// The bytes of a source that an archive was written into.
bool ReadSource(zip_source_t* source, std::string& bytes, std::string& reason) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(source, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0 ||
      zip_source_open(source) != 0) {
    reason = zip_error_strerror(zip_source_error(source));
    return false;
  }
  bytes.resize(stat.size);
  const zip_int64_t read = zip_source_read(source, bytes.data(), stat.size);
  zip_source_close(source);
  if (read != static_cast<zip_int64_t>(stat.size)) {
    reason = "zip: the archive could not be read back";
    return false;
  }
  return true;
}

}  // namespace

bool MakeZipArchive(const std::vector<ZipMember>& members, std::int64_t modified,
                    std::string& archive, std::string& reason) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (source == nullptr) {
    reason = ErrorText(&error);
    return false;
  }
  // The opened archive gives up its own reference when closed or discarded; this extra one keeps
  // the source readable for ReadSource until the final zip_source_free.
  zip_source_keep(source);  // zip_close hands it back written
  zip_t* zip = zip_open_from_source(source, ZIP_TRUNCATE, &error);
  if (zip == nullptr) {
    reason = ErrorText(&error);
    zip_source_free(source);
    return false;
  }
  bool ok = true;
  for (const ZipMember& member : members) {
    if (ok) ok = AddMember(zip, member, modified, reason);
  }
  if (!ok) {
    zip_discard(zip);
  } else if (zip_close(zip) != 0) {
    // A failed zip_close leaves the archive open: its error can still be read, and zip_discard has
    // to free it afterwards.
    reason = ErrorText(zip);
    zip_discard(zip);
    ok = false;
  }
  if (ok) ok = ReadSource(source, archive, reason);
  zip_source_free(source);
  return ok;
}
