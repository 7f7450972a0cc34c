# Writes the bytes of a compiled message catalog (IN) as a C++ source (OUT)
# defining kEnglishCatalog and kEnglishCatalogSize.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT}
  "// Written by cmake/embed-catalog.cmake from po/en.po; do not edit.\n"
  "#include \"platform/catalog_data.h\"\n\n"
  "const unsigned char kEnglishCatalog[] = {\n${bytes}0};\n"
  "const std::size_t kEnglishCatalogSize = ${size};\n")
