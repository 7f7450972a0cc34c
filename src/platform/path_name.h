#pragma once
// The parts of a path, split at its last '/': the one place that does it.

#include <string>
#include <string_view>

// "a/b/c.CUP" -> "a/b"; "/c.CUP" -> "/"; "c.CUP" -> ".".
std::string PathDirectory(std::string_view path);
// "a/b/c.CUP" -> "c.CUP"; "a/b/" -> "".
std::string_view PathFileName(std::string_view path);
// "a/b/c.CUP" -> "a/b/c". A dot that starts the file name (".CUP") or
// stands in a directory's name is no extension: the path comes back whole.
std::string_view PathWithoutExtension(std::string_view path);
