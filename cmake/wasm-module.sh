#!/bin/sh
# wasm-module.sh BASE64 IN.wasm OUT.js: a script module whose default export
# is IN.wasm in base64 (cmake/web.cmake says why).
set -e
{
  printf "// %s in base64, written by cmake/wasm-module.sh.\nexport default '" "$(basename "$2")"
  "$1" -w 0 "$2"
  printf "';\n"
} >"$3.part"
mv "$3.part" "$3"
