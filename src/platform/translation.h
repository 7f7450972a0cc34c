#pragma once
// Every text of the program in the language asked for. The texts are
// written in the code in Czech, exactly as the program shows them without a
// language asked for; a catalog (po/en.po, compiled by msgfmt and built into
// the program) gives each its English. A text that the catalog lacks stays
// Czech.

#include <string>
#include <string_view>

enum class Language : unsigned char { Czech, English };

// The language of every text from now on; Czech until set.
void SetLanguage(Language language);
Language CurrentLanguage();
// "en" (or "en_GB", "en-US", ...) is English, "cs" and "" Czech; false for
// any other.
bool LanguageFromName(std::string_view name, Language& language);

// Marks a text for the catalog where the translation comes later (a table
// of constant texts): the text itself.
constexpr std::string_view N_(std::string_view czech) { return czech; }

// The text in the current language. The result lives as long as the program.
std::string_view Tr(std::string_view czech);
// Whether the catalog has an English text for it (for the checks of the
// catalog against the program's texts).
bool HasTranslation(std::string_view czech);
// The language CUPREX_LANG names; false (nothing set) when it is not set or
// names no language of the program.
bool LanguageFromEnvironment(Language& language);
// The same for a text with places "%s", each filled by the next of `fill`
// in order (a translation may not move them).
std::string TrFill(std::string_view czech, std::initializer_list<std::string_view> fill);
