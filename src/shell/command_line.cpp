/*
 * Turns the arguments into one CommandLine that says what to do or what was wrong.
 * ParseCommandLine first goes over the raw words twice, once to set the language and once to
 * divert a --check line. Other lines go through ReadOptions with the joined option table;
 * SortWords then splits the result into own options, operands and export words, and Export, Alone,
 * Recover or Edit checks the combination and fills the result. The language is set along the way,
 * as the error texts depend on it.
 */
#include "shell/command_line.h"

#include <algorithm>

#include "export/export_options.h"
#include "platform/long_options.h"
#include "platform/translation.h"

namespace {

// The program's own options; the export's follow them in the table.
enum OwnOption { kHelp, kVersion, kRecover, kExport, kLang, kOwnOptions };

// The rows stand in the order of OwnOption, because an option's number is both the index here and
// its place in Words::own. A new option needs its enumerator before kOwnOptions and its row at the
// same place.
const LongOption kOwn[kOwnOptions] = {
    {"help", OptionValue::None, 'h'},      {"version", OptionValue::None, 0},
    {"recover", OptionValue::Optional, 0},  // --recover N or --recover=N
    {"export", OptionValue::Optional, 0},   // --export FORMAT or --export=FORMAT
    {"lang", OptionValue::Required, 0},     // --lang en: every text in English
};

// OptionWord::option is a row number of this table: the own rows are 0 to 4 and export row n
// stands at n + 5. SortWords takes the 5 off again, so the own rows have to stay in front.
const std::vector<LongOption>& Table() {
  static const std::vector<LongOption> table = [] {
    std::vector<LongOption> rows(std::begin(kOwn), std::end(kOwn));
    const std::vector<LongOption>& exported = ExportLongOptions();
    rows.insert(rows.end(), exported.begin(), exported.end());
    return rows;
  }();
  return table;
}

CommandLine UsageError(std::string error) {
  CommandLine command;
  command.kind = CommandKind::UsageError;
  command.error = std::move(error);
  return command;
}

// The words sorted by what they are.
struct Words {
  bool own[kOwnOptions] = {};
  std::string recoverValue, exportValue, langValue;
  std::vector<std::string> operands;
  std::size_t operandsBeforeExport = 0;  // the format is the first operand after --export
  std::vector<OptionWord> exportWords;   // the export's options, as its table numbers them
};

// A repeated option keeps its last value, so "--lang cs --lang en" ends with en. Operands are
// sorted out first, before the number is used as an index into own.
Words SortWords(const std::vector<OptionWord>& words) {
  Words sorted;
  for (const OptionWord& word : words) {
    if (word.option == kOperandWord) {
      sorted.operands.push_back(word.value);
    } else if (word.option >= kOwnOptions) {
      sorted.exportWords.push_back({word.option - kOwnOptions, word.hasValue, word.value});
    } else {
      sorted.own[word.option] = true;
      if (word.option == kRecover) sorted.recoverValue = word.value;
      if (word.option == kLang) sorted.langValue = word.value;
      if (word.option == kExport) {
        sorted.exportValue = word.value;
        sorted.operandsBeforeExport = sorted.operands.size();
      }
    }
  }
  return sorted;
}

// A copy's number: 1 to 99999, in decimal digits only.
int CopyNumber(std::string_view word) {
  // Five digits at most cannot overflow an int. A leading zero is refused, which leaves 0 free to
  // mean failure: "42" gives 4, then 42, while "0" and "007" give 0.
  if (word.empty() || word.size() > 5 || word[0] == '0') return 0;
  int number = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number;
}

CommandLine Recover(const Words& words) {
  std::vector<std::string> numbers = words.operands;
  // The number is the option's value when written with "=" and an operand when it is a separate
  // word. Both go into one list, so "--recover=2 3" counts two and is refused.
  if (!words.recoverValue.empty()) numbers.insert(numbers.begin(), words.recoverValue);
  if (numbers.size() > 1 || words.own[kHelp] || !words.exportWords.empty()) {
    return UsageError(std::string(Tr("--recover stoji samo, nejvyse s cislem")));
  }
  CommandLine command;
  command.kind = CommandKind::Recover;
  if (!numbers.empty()) {
    command.copy = CopyNumber(numbers[0]);
    if (command.copy == 0) return UsageError(TrFill("spatne cislo kopie %s", {numbers[0]}));
  }
  return command;
}

CommandLine Export(Words words) {
  CommandLine command;
  command.kind = CommandKind::Export;
  command.exportHelp = words.own[kHelp];
  if (command.exportHelp) return command;
  std::string format = words.exportValue;
  // With no value after "=", the format is the first operand behind --export: in "a.cup --export
  // FORMAT" one operand came before, so operands[1] is the format and a.cup remains. If none
  // follows, the format goes on empty to TakeExportWords.
  if (format.empty() && words.operandsBeforeExport < words.operands.size()) {
    format = words.operands[words.operandsBeforeExport];
    words.operands.erase(words.operands.begin() + words.operandsBeforeExport);
  }
  for (const std::string& operand : words.operands) {
    words.exportWords.push_back({kOperandWord, false, operand});
  }
  std::string problem;
  if (!TakeExportWords(words.exportWords, format, command.exportOptions, problem)) {
    return UsageError(problem);
  }
  return command;
}

CommandLine Edit(const Words& words) {
  // Reached only without --export, so an export option has nothing to belong to. SortWords already
  // renumbered it, so its name is looked up in the export's table and not in Table().
  if (!words.exportWords.empty()) {
    return UsageError(TrFill("%s patri k --export",
                             {OptionSpelling(ExportLongOptions()[words.exportWords[0].option])}));
  }
  CommandLine command;
  if (words.operands.size() > 1) return UsageError(std::string(Tr("nejvyse jeden soubor")));
  // An empty file in CommandLine means that none was given, so an empty argument is refused here
  // instead of starting the editor without a file.
  if (!words.operands.empty() && words.operands[0].empty()) {
    return UsageError(std::string(Tr("prazdne jmeno souboru")));
  }
  if (!words.operands.empty()) command.file = words.operands[0];
  return command;
}

// Help and the version stand alone.
CommandLine Alone(const Words& words, OwnOption option, CommandKind kind) {
  // --lang may go with either option, so it is taken off the count: "--version --lang en" gives 2
  // - 1 = 1 and passes, "--help --version" gives 2 and is refused.
  const int own = static_cast<int>(std::count(std::begin(words.own), std::end(words.own), true)) -
                  (words.own[kLang] ? 1 : 0);
  const bool others = !words.operands.empty() || !words.exportWords.empty() || own > 1;
  if (others) return UsageError(TrFill("%s stoji samo", {OptionSpelling(kOwn[option])}));
  CommandLine command;
  command.kind = kind;
  return command;
}

// Whether the word names the option in a spelling getopt_long takes: the
// name or an unambiguous start of it, `shortest` characters at least.
bool Names(std::string_view word, std::string_view option, std::size_t shortest) {
  const std::string_view name = word.substr(0, word.find('='));
  return name.size() >= shortest && option.starts_with(name);
}

// --lang ahead of the rest, so that what is said about the rest (an unknown
// option among them) is said in it: the word in any spelling getopt_long
// takes ("--la=en", "--lang en"). The reading of every word checks it again.
void TakeLanguageFirst(const std::vector<std::string_view>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view word = args[i];
    if (word == "--") return;
    const std::string_view name = word.substr(0, word.find('='));
    if (!Names(word, "--lang", 4)) continue;
    // The value stands behind "=", else it is the next word, else it is empty. A name that
    // LanguageFromName refuses changes nothing here, and the loop goes on, so a later --lang wins.
    const std::string_view value = name.size() < word.size() ? word.substr(name.size() + 1)
                                   : i + 1 < args.size()     ? args[i + 1]
                                                             : std::string_view();
    Language language;
    if (LanguageFromName(value, language)) SetLanguage(language);
  }
}

// --check anywhere before "--" gives the check the other words to read
// itself (shell/check_command.h), --lang and its value left out.
bool TakeCheck(const std::vector<std::string_view>& args, CommandLine& command) {
  std::vector<std::string> rest;
  bool check = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view word = args[i];
    if (word == "--") {
      // The "--" goes along with the words behind it, so the check can still tell them from
      // options.
      rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
      break;
    }
    if (Names(word, "--check", 4) && word.find('=') == std::string_view::npos) {
      check = true;
    } else if (Names(word, "--lang", 4)) {
      // Steps over the separate value. When --lang is the last word, i just passes the end and the
      // loop stops.
      if (word.find('=') == std::string_view::npos) ++i;  // its value
    } else {
      rest.emplace_back(word);
    }
  }
  if (!check) return false;
  command.kind = CommandKind::Check;
  command.checkArgs = std::move(rest);
  return true;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string_view>& args) {
  TakeLanguageFirst(args);
  // --check has no row in Table(), so it has to be caught before ReadOptions goes through the
  // words.
  if (CommandLine check; TakeCheck(args, check)) return check;
  std::vector<OptionWord> read;
  std::string problem;
  if (!ReadOptions(std::vector<std::string>(args.begin(), args.end()), Table(), read, problem)) {
    return UsageError(problem);
  }
  const Words words = SortWords(read);
  // The language first: every text from here on is in it.
  if (words.own[kLang]) {
    Language language;
    if (!LanguageFromName(words.langValue, language)) {
      return UsageError(TrFill("neznamy jazyk %s (cs, en)", {words.langValue}));
    }
    SetLanguage(language);
  }
  if (words.own[kExport] && (words.own[kRecover] || words.own[kVersion])) {
    return UsageError(
        TrFill("--export nelze spojit s %s", {words.own[kRecover] ? "--recover" : "--version"}));
  }
  // Export comes before help, so "--export --help" gives the export's usage. Help comes before
  // --recover, so those two together reach Alone and are refused there.
  if (words.own[kExport]) return Export(words);
  if (words.own[kHelp]) return Alone(words, kHelp, CommandKind::Help);
  if (words.own[kVersion]) return Alone(words, kVersion, CommandKind::Version);
  if (words.own[kRecover]) return Recover(words);
  return Edit(words);
}

// The adjacent literals join into one string that Tr gets whole, so a change to any line changes
// the text it is asked for.
std::string UsageText() {
  return std::string(
             Tr("pouziti: cuprex [SOUBOR.CUP]\n"
                "         cuprex --help | --version\n"
                "         cuprex --recover [N]\n"
                "         cuprex --export FORMAT SOUBOR.CUP [volby]\n"
                "         cuprex --check SOUBOR.CUP [volby] [--json]\n"
                "  SOUBOR.CUP   otevrit desku ze souboru; editor pak pracuje v jeho adresari;\n"
                "               soubor, ktery neexistuje, je nova prazdna deska, kterou U ulozi do "
                "nej\n"
                "  -h, --help   tento prehled\n"
                "  --version    verze programu a jeho licence\n"
                "  --recover    vypsat kopie neulozenych zmen, nejnovejsi prvni\n"
                "  --recover N  otevrit kopii N (Esc U ji zapise do jejiho souboru)\n"
                "  --export     zapsat desku pro vyrobu nebo jako obrazek, bez okna (nize)\n"
                "  --check      kontrola navrhu desky: zkraty, mezery, okraj a chyby kresby\n"
                "               (volby: cuprex --check --help)\n"
                "  --lang JAZYK texty programu v jazyce: cs (cestina, bez volby), en (anglictina)\n"
                "Volby se smi zkratit, pokud zkratka nepatri jine (--vers); hodnota muze\n"
                "nasledovat za = (--dpi=600).\n"
                "prostredi: CUPREX_SCALE=1..8 meritko okna (jinak nejvetsi, ktere se vejde)\n"
                "           CUPREX_AUTOSAVE_SECONDS=N kopie zmen nejpozdeji po N s (60; 0 vypne)\n"
                "           CUPREX_LANG=cs|en jazyk, jako --lang\n"
                "Navratovy kod: 0 hotovo, 1 chyba (jeden radek na chybovem vystupu), 2 chybne "
                "pouziti.\n")) +
         "\n" + ExportUsageText();
}

std::string VersionText() { return std::string("cuprex ") + CUPREX_VERSION; }

std::string VersionNotice() {
  return VersionText() +
         "\n"
         "Copyright (c) 2026-2027 The cuprex developers\n" +
         std::string(Tr("Licence MIT <https://opensource.org/license/mit>: program smite kazdy "
                        "pouzivat,\nmenit a sirit, bez jakekoli zaruky.\n"));
}
