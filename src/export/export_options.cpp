/*
 * Turns the words of a command line into ExportOptions and composes the usage text, both from the
 * one table that Rows() builds. ParseExportArguments has ReadOptions split the arguments into
 * words, and TakeExportWords applies them: options first, then the lengths derived from them, then
 * the operands and the checks across options. The number in an option word is an index into that
 * table, so the list handed to the option reader must keep the same order. The first failure ends
 * the work with a message in `problem`.
 */
#include "export/export_options.h"

#include <algorithm>
#include <string_view>

#include "export/export_formats.h"
#include "model/setting_options.h"
#include "platform/translation.h"

namespace {

// The PNG's resolution: digits only, 1 to 9600.
bool ParseDpi(std::string_view text, int& dpi) {
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    // Checked after every digit, so the value never passes 96009 and cannot overflow however long
    // the text is. For "96000" it goes 9, 96, 960, 9600, 96000 and is refused; "0300" is taken as
    // 300.
    if (value > 9600) return false;
  }
  if (value == 0) return false;  // an empty text too
  dpi = value;
  return true;
}

bool SetOutput(std::string_view value, ExportOptions& options) {
  options.output.assign(value);
  // An empty value is refused here, and TakeOption then words the message.
  return !value.empty();
}

bool SetOrigin(std::string_view value, ExportOptions& options) {
  // Without this option the origin stays at its default, and OriginAtEdge lets the format decide.
  if (value == "edge" || value == "world") {
    options.origin = value == "edge" ? ExportOrigin::Edge : ExportOrigin::World;
    return true;
  }
  return false;
}

// One option of the export. A flag's apply is called with an empty value; a
// setting option (setting not null) sets its setting instead.
struct OptionRow {
  // A shortName of 0 means that the option has only its long form.
  LongOption spelling;
  std::uint32_t bit;  // ExportReads
  // Null in the rows of settings, so TakeOption has to look at `setting` before it calls this.
  bool (*apply)(std::string_view value, ExportOptions& options);
  std::string_view expected;  // what the value must be, for the usage error (Czech)
  std::string_view usage;     // its lines of the usage text (Czech; Tr translates)
  const SettingOption* setting;
};

// What each setting's option changes in the files.
std::uint32_t ReadsOfSetting(FabSetting setting) {
  // Settings may share a bit: fab reads kReadsRules, so its usage line lists both clearance
  // options. A setting without a case would get 0 and appear in no format's line.
  switch (setting) {
    case FabSetting::Unit:
      return kReadsUnit;
    case FabSetting::Track:
      return kReadsTrack;
    case FabSetting::Pad:
      return kReadsPad;
    case FabSetting::Drill:
      return kReadsDrill;
    case FabSetting::Clearance:
    case FabSetting::EdgeClearance:
      return kReadsRules;
    case FabSetting::EdgeGroup:
    case FabSetting::EdgeMargin:
      return kReadsEdge;
    case FabSetting::Mask:
      return kReadsMask;
    case FabSetting::Pads:
      return kReadsPads;
    case FabSetting::Side:
      return kReadsSide;
    case FabSetting::Plated:
      return kReadsPlated;
  }
  return 0;
}

// The options: -o, the settings' (model/setting_options.h), then the
// export's own.
const std::vector<OptionRow>& Rows() {
  // Built once, on the first call, and then left unchanged, so indexes into it stay valid. The
  // texts are kept untranslated, marked with N_, and go through Tr when used; the table therefore
  // does not hold on to one language.
  static const std::vector<OptionRow> rows = [] {
    std::vector<OptionRow> table = {
        {{"output", OptionValue::Required, 'o'},
         kReadsOutput,
         SetOutput,
         N_("jmeno souboru"),
         N_("  -o, --output VYSTUP\n"
            "                     kam psat misto vedle SOUBOR.CUP, - na standardni vystup;\n"
            "                     u gerber, konci-li VYSTUP na .gtl (.gbl), jsou dalsi\n"
            "                     vrstvy VYSTUP s jejich koncovkou. Zarizeni a roura se\n"
            "                     zapisou na miste, symbolicky odkaz zustane a zapise se\n"
            "                     soubor, na nejz ukazuje\n"),
         nullptr}};
    for (const SettingOption& option : SettingOptions()) {
      const OptionValue value = option.takesValue ? OptionValue::Required : OptionValue::None;
      // The setting's name carries its leading dashes while a LongOption's does not, hence the
      // skip of two characters. The row keeps the address of the setting's own row, which
      // ExportUsageText compares later, so SettingOptions must go on giving the same objects.
      table.push_back({{option.name.data() + 2, value, 0},
                       ReadsOfSetting(option.setting),
                       nullptr,
                       "",
                       "",
                       &option});
    }
    table.push_back({{"origin", OptionValue::Required, 0},
                     kReadsOrigin,
                     SetOrigin,
                     N_("edge nebo world"),
                     N_("  --origin edge|world\n"
                        "                     pocatek souradnic v levem dolnim rohu okraje (edge;\n"
                        "                     vychozi u fab) nebo v pocatku sveta (world; vychozi\n"
                        "                     u gerber a drill)\n"),
                     nullptr});
    table.push_back({{"dpi", OptionValue::Required, 0},
                     kReadsDpi,
                     [](std::string_view v, ExportOptions& o) { return ParseDpi(v, o.dpi); },
                     N_("cele cislo od 1 do 9600"),
                     N_("  --dpi N            rozliseni PNG v bodech na palec (300)\n"),
                     nullptr});
    table.push_back({{"light", OptionValue::None, 0},
                     kReadsLight,
                     [](std::string_view, ExportOptions& o) {
                       o.light = true;
                       return true;
                     },
                     "",
                     N_("  --light            obrazek na bilem pozadi misto cerneho\n"),
                     nullptr});
    return table;
  }();
  return rows;
}

bool TakeOption(const OptionWord& word, ExportOptions& options, std::string& problem) {
  // The index must belong to a row: TakeExportWords keeps operands away from here, and
  // ParseExportArguments returns before a help word could arrive.
  const OptionRow& row = Rows()[word.option];
  if (row.setting != nullptr) {
    if (!ApplySettingOption(*row.setting, word.value, options.given, problem)) return false;
    // Marks the setting as given, only after its value was accepted. TakeBoardSettings replaces
    // the board's value just for the marked ones.
    options.givenMask |= 1u << static_cast<unsigned>(row.setting->setting);
    return true;
  }
  if (row.apply(word.value, options)) return true;
  problem = TrFill("chybna hodnota %s %s: ocekava se %s",
                   {OptionSpelling(row.spelling), word.value, Tr(row.expected)});
  return false;
}

bool TakeOperands(const std::vector<std::string>& operands, ExportOptions& options,
                  std::string& problem) {
  if (operands.size() < 2) {
    problem = operands.empty() ? Tr("chybi format a soubor") : Tr("chybi soubor .CUP");
    return false;
  }
  // The format is judged before surplus operands, so a misspelt format is reported first even when
  // there are too many words.
  const ExportFormatRow* format = FindExportFormat(operands[0]);
  if (format == nullptr) {
    problem = TrFill("neznamy format %s (%s)", {operands[0], ExportFormatNames()});
    return false;
  }
  if (operands.size() > 2) {
    problem = TrFill("nadbytecny argument %s", {operands[2]});
    return false;
  }
  options.format = format->format;
  options.input = operands[1];
  return true;
}

bool CheckCombination(const ExportOptions& options, std::string& problem) {
  // Goes by the number of files in the format's row: gerber has four and is refused, while a
  // format of one file passes.
  if (options.output == "-" && ExportFormatOf(options.format).files.size() > 1) {
    problem = Tr("-o - (standardni vystup) jen u formatu o jednom souboru");
    return false;
  }
  // With only one of them given the board's other decides (RunExport).
  constexpr std::uint32_t both = (1u << static_cast<unsigned>(FabSetting::Pad)) |
                                 (1u << static_cast<unsigned>(FabSetting::Drill));
  // Compares the rounded nanometres, so TakeBoardSettings must have run before. A hole as wide as
  // its pad is refused too: 1 mm for both gives 1000000 >= 1000000. Without the mask test, a
  // default would be compared in place of the board's own value.
  if ((options.givenMask & both) == both && options.drillNm >= options.padNm) {
    problem = Tr("otvor (--drill-mm) musi byt mensi nez pajeci bod (--pad-mm)");
    return false;
  }
  return true;
}

// "           volby: -o --unit-mm ...": what the format reads, in lines of
// at most 79 characters.
std::string ReadsLine(std::uint32_t reads) {
  constexpr std::size_t kWidth = 79;
  const std::string indent = "                 ";
  // "options:" keeps the length of "volby:" in its translation.
  std::string lines, line = "           " + std::string(Tr("volby:"));
  for (const OptionRow& row : Rows()) {
    if ((reads & row.bit) == 0) continue;
    // The short form is preferred where there is one, so the line says -o and not --output.
    const std::string word = row.spelling.shortName != 0 ? std::string("-") + row.spelling.shortName
                                                         : OptionSpelling(row.spelling);
    // The 1 is the space before the word: a line of 70 characters still takes a word of 8 (79 in
    // all), but one of 9 would make 80 and starts a new line. The indent is as wide as the 11
    // spaces and "volby:" together, so the words stay aligned.
    if (line.size() + 1 + word.size() > kWidth) {
      lines += line + "\n";
      line = indent;
    }
    line += " " + word;
  }
  return lines + line + "\n";
}

}  // namespace

const std::vector<LongOption>& ExportLongOptions() {
  static const std::vector<LongOption> table = [] {
    std::vector<LongOption> rows;
    // Copies the spellings in the order of Rows(), which is what lets TakeOption use a word's
    // number as a row index.
    for (const OptionRow& row : Rows()) rows.push_back(row.spelling);
    return rows;
  }();
  return table;
}

bool TakeExportWords(const std::vector<OptionWord>& words, const std::string& format,
                     ExportOptions& options, std::string& problem) {
  // Clears whatever the caller had in the options, also when the parsing fails later.
  options = ExportOptions{};
  std::vector<std::string> operands;
  // A format given apart goes in front, so TakeOperands finds it first either way: "png" with the
  // single operand a.cup becomes png, a.cup.
  if (!format.empty()) operands.push_back(format);
  for (const OptionWord& word : words) {
    if (word.option == kOperandWord) {
      // Operands are only gathered here and judged after the loop, so they may stand between
      // options, and a bad option is reported before a missing file.
      operands.push_back(word.value);
    } else if (!TakeOption(word, options, problem)) {
      return false;
    }
  }
  // The board is not read yet, so the given values are laid over the defaults, just to have the
  // lengths that CheckCombination compares. `given` and `givenMask` stay as they are, so the same
  // call can be made again with the board's settings.
  TakeBoardSettings(options, FabSettings{});
  return TakeOperands(operands, options, problem) && CheckCombination(options, problem);
}

ParseResult ParseExportArguments(int argc, char** argv, ExportOptions& options,
                                 std::string& problem) {
  std::vector<LongOption> table = ExportLongOptions();
  // Help takes the first index after the export's own options. It is added to a copy of the table,
  // and Rows() has no row for it.
  const int help = static_cast<int>(table.size());
  table.push_back({"help", OptionValue::None, 'h'});
  std::vector<OptionWord> words;
  if (!ReadOptions(std::vector<std::string>(argv, argv + argc), table, words, problem)) {
    return ParseResult::UsageError;
  }
  // Looked for before any option is applied, so --help wins over a bad value or a missing operand;
  // only words that ReadOptions itself refuses come first.
  if (std::any_of(words.begin(), words.end(),
                  [help](const OptionWord& w) { return w.option == help; })) {
    return ParseResult::Help;
  }
  return TakeExportWords(words, "", options, problem) ? ParseResult::Ok : ParseResult::UsageError;
}

// Made anew each time: it is in the language of the moment.
std::string ExportUsageText() {
  std::string usage(
      Tr("Pouziti: cuprex --export FORMAT SOUBOR.CUP [-o VYSTUP] [volby]\n"
         "Zapise desku ze souboru SOUBOR.CUP pro vyrobu nebo jako obrazek, bez okna.\n"
         "FORMAT:\n"));
  for (const ExportFormatRow& format : ExportFormats()) {
    usage += std::string(Tr(format.usage)) + ReadsLine(format.reads);
  }
  usage += Tr("Volby (v zavorce vychozi hodnota):\n");
  for (const OptionRow& row : Rows()) {
    usage += Tr(row.usage);
    // The settings' rows have no usage text of their own. Their whole block is added once, at the
    // first of them, which puts it between -o and --origin.
    if (row.setting == &SettingOptions().front()) usage += SettingOptionsUsage();
  }
  return usage +
         std::string(
             Tr("Bez volby plati nastaveni desky (nabidka V; v zavorce jejich vychozi hodnoty),\n"
                "volba je zmeni jen pro tento beh.\n"
                "Export nikdy nezapise do souboru, ze ktereho cte, ani dvakrat do tehoz souboru.\n"
                "Osa y se obraci: vyrobena deska shora vypada jako na obrazovce.\n"
                "Navratovy kod: 0 hotovo, 1 chyba (jeden radek na chybovem vystupu), 2 chybne "
                "pouziti.\n"));
}
