/*
 * Looks a Czech text up in the built-in English catalog by binary search and hands back a view
 * into the catalog's bytes, or the caller's own view when there is no match. The shared language
 * decides whether the lookup runs at all: Czech passes straight through. Filling places works on
 * the text after translation, so both languages follow the same rules for "%s".
 */
#include "platform/translation.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/catalog_data.h"

namespace {

Language language = Language::Czech;  // of every text

// The GNU message catalog (.mo) that msgfmt writes: a header of 32-bit words
// in the machine's order, then tables of (length, offset) pairs of the
// originals, sorted by their bytes, and of their translations.
struct Catalog {
  const unsigned char* bytes;
  std::size_t size;
};

std::uint32_t Word(const Catalog& catalog, std::size_t offset) {
  if (offset + 4 > catalog.size) return 0;
  std::uint32_t word = 0;
  std::memcpy(&word, catalog.bytes + offset, 4);
  return word;
}

// The string of a table's entry; empty when the entry lies outside the data.
std::string_view Entry(const Catalog& catalog, std::size_t table, std::uint32_t index) {
  const std::uint32_t length = Word(catalog, table + 8 * std::size_t{index});
  const std::uint32_t offset = Word(catalog, table + 8 * std::size_t{index} + 4);
  // Subtracting keeps offset + length from wrapping in 32 bits: with size 100, offset 90 and
  // length 20, 20 > 10 gives an empty view.
  if (offset > catalog.size || length > catalog.size - offset) return {};
  return {reinterpret_cast<const char*>(catalog.bytes) + offset, length};
}

constexpr std::uint32_t kMagic = 0x950412de;

std::string_view Translate(const Catalog& catalog, std::string_view text) {
  // The empty original of a .mo file holds the catalog's header, so an empty text must not be
  // looked up.
  if (Word(catalog, 0) != kMagic || text.empty()) return text;
  const std::uint32_t count = Word(catalog, 8);
  const std::size_t originals = Word(catalog, 12);
  const std::size_t translations = Word(catalog, 16);
  std::uint32_t low = 0;
  std::uint32_t high = count;
  while (low < high) {
    const std::uint32_t middle = low + (high - low) / 2;
    const std::string_view original = Entry(catalog, originals, middle);
    if (original == text) {
      const std::string_view translated = Entry(catalog, translations, middle);
      return translated.empty() ? text : translated;
    }
    // string_view compares bytes as unsigned, as the table is sorted, so letters above 0x7F keep
    // the search valid.
    if (original < text) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return text;
}

}  // namespace

void SetLanguage(Language chosen) { language = chosen; }

Language CurrentLanguage() { return language; }

bool LanguageFromName(std::string_view name, Language& chosen) {
  // "en_GB" is cut to "en"; without a separator the whole name stays.
  const std::string_view code = name.substr(0, name.find_first_of("_-.@"));
  if (code == "en") {
    chosen = Language::English;
  } else if (code == "cs" || code.empty()) {
    chosen = Language::Czech;
  } else {
    return false;
  }
  return true;
}

bool HasTranslation(std::string_view czech) {
  const Catalog catalog{kEnglishCatalog, kEnglishCatalogSize};
  // A miss returns the very view passed in; comparing contents instead would overlook a
  // translation spelled like its original.
  return Translate(catalog, czech).data() != czech.data();
}

bool LanguageFromEnvironment(Language& chosen) {
  const char* name = std::getenv("CUPREX_LANG");
  return name != nullptr && LanguageFromName(name, chosen);
}

std::string_view Tr(std::string_view czech) {
  if (language == Language::Czech) return czech;
  return Translate({kEnglishCatalog, kEnglishCatalogSize}, czech);
}

std::string TrFill(std::string_view czech, std::initializer_list<std::string_view> fill) {
  const std::string_view text = Tr(czech);
  std::string out;
  out.reserve(text.size() + 32);
  auto next = fill.begin();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's') {
      // A place left over when the fills run out becomes nothing, and surplus fills are ignored:
      // "%s: 5%%" with "A" gives "A: 5%".
      if (next != fill.end()) out += *next++;
      ++i;
    } else if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') {
      out += '%';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}
