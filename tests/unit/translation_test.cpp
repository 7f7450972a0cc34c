// The program's texts in English: the catalog's lookups, the filling of
// places, and every text of the key tables and dialogs found in it and
// fitting where it is drawn.
#include "platform/translation.h"

#include <gtest/gtest.h>

#include <string>

#include "model/fab_settings.h"
#include "render/key_help.h"
#include "shell/main_keys.h"

namespace {

class TranslationTest : public ::testing::Test {
 protected:
  void TearDown() override { SetLanguage(Language::Czech); }
};

TEST_F(TranslationTest, CzechIsTheTextItselfAndEnglishComesFromTheCatalog) {
  EXPECT_EQ(Tr(" Aktualni soubor: "), " Aktualni soubor: ");
  EXPECT_EQ(TrFill("Nelze ulozit snimek obrazovky %s: %s", {"a.png", "pristup odepren"}),
            "Nelze ulozit snimek obrazovky a.png: pristup odepren");
  SetLanguage(Language::English);
  EXPECT_EQ(Tr(" Aktualni soubor: "), " Current file: ");
  EXPECT_EQ(Tr("not in the catalog"), "not in the catalog");
  EXPECT_EQ(TrFill("%s: %s %%  (Esc zrusi)", {" Nacitam A.CUP", "25"}),
            " Nacitam A.CUP: 25 %  (Esc cancels)");
  EXPECT_EQ(Tr(""), "");
}

TEST_F(TranslationTest, LanguagesByName) {
  const struct {
    const char* name;
    bool known;
    Language language;
  } cases[] = {{"en", true, Language::English},    {"en_GB.UTF-8", true, Language::English},
               {"en-US", true, Language::English}, {"cs", true, Language::Czech},
               {"cs_CZ", true, Language::Czech},   {"", true, Language::Czech},
               {"de", false, Language::Czech},     {"english", false, Language::Czech}};
  for (const auto& c : cases) {
    Language language = Language::Czech;
    EXPECT_EQ(LanguageFromName(c.name, language), c.known) << c.name;
    if (c.known) {
      EXPECT_EQ(language, c.language) << c.name;
    }
  }
}

// The texts drawn from tables: xgettext does not see them, so they are
// checked here.
TEST_F(TranslationTest, EveryKeyHelpTextHasItsEnglishAndItFits) {
  const std::vector<HelpSection> sections = KeyHelpSections();
  for (const HelpSection& section : sections) {
    EXPECT_TRUE(HasTranslation(section.heading)) << section.heading;
    for (const KeyRowInfo& row : section.rows) {
      if (!HasOwnHelpLine(row)) continue;
      // Keys named alike in both ("Esc", "F1") stand in the catalog too.
      for (const std::string_view text : {row.help.keys, row.help.text}) {
        EXPECT_TRUE(HasTranslation(text)) << section.heading << ": " << text;
      }
    }
  }
  SetLanguage(Language::English);
  EXPECT_TRUE(KeyHelpFits(sections));
}

TEST_F(TranslationTest, EveryChoiceOfTheSettingsHasItsEnglish) {
  for (const char* word :
       {"KONCE", "VSECHNY", "ZADNE", "OZNACENE", "HORNI", "DOLNI", "ANO", "NE"}) {
    EXPECT_TRUE(HasTranslation(word)) << word;
  }
}

}  // namespace
