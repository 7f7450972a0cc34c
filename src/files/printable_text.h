#pragma once
// Names from outside (a file's name, a directory from the environment) as
// they may be printed to a terminal: a control character in a name must not
// act on the terminal that shows it.

#include <string>
#include <string_view>

// The text with every control character written as C escapes it: \xHH for
// each byte of a C0 control (0x00-0x1f), DEL (0x7f), a C1 control (U+0080 to
// U+009F, as UTF-8 or as a raw byte) and any byte that is not part of well
// formed UTF-8; a backslash is written as \\, so the escapes are never
// ambiguous. Everything else stays as it is.
std::string EscapeControlCharacters(std::string_view text);
