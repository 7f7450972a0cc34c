#pragma once
// The English catalog as msgfmt compiled it from po/en.po; the build writes
// its bytes into a source file of its own (cmake/embed-catalog.cmake).

#include <cstddef>

extern const unsigned char kEnglishCatalog[];
extern const std::size_t kEnglishCatalogSize;
