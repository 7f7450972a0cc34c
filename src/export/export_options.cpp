#include "export/export_options.h"

#include <algorithm>
#include <string_view>

#include "export/export_formats.h"

namespace {

template <typename T>
struct Named {
  const char* name;
  T value;
};

constexpr Named<PadRule> kPadRules[] = {
    {"ends", PadRule::Ends},
    {"all", PadRule::All},
    {"none", PadRule::None},
};

bool FindPadRule(std::string_view name, PadRule& value) {
  for (const Named<PadRule>& entry : kPadRules) {
    if (name == entry.name) {
      value = entry.value;
      return true;
    }
  }
  return false;
}

// A positive decimal number ("0.25", "2", ".5") with at most `decimals`
// places, as a whole number of 10^-decimals; at most `limit` of them.
bool ParseDecimal(std::string_view text, int decimals, std::int64_t limit, std::int64_t& value) {
  std::int64_t whole = 0;
  int places = -1;  // -1 until the point
  int digits = 0;
  for (char c : text) {
    if (c == '.' && places < 0) {
      places = 0;
      continue;
    }
    if (c < '0' || c > '9' || places == decimals) return false;
    if (whole > limit) return false;
    whole = whole * 10 + (c - '0');
    ++digits;
    if (places >= 0) ++places;
  }
  for (int i = std::max(places, 0); i < decimals && whole <= limit; ++i) whole *= 10;
  if (digits == 0 || whole <= 0 || whole > limit) return false;
  value = whole;
  return true;
}

bool ParseDpi(std::string_view text, int& dpi) {
  std::int64_t value = 0;
  if (text.find('.') != std::string_view::npos || !ParseDecimal(text, 0, 9600, value)) {
    return false;
  }
  dpi = static_cast<int>(value);
  return true;
}

bool SetOutput(std::string_view value, ExportOptions& options) {
  options.output.assign(value);
  return !value.empty();
}

constexpr std::int64_t kMaxUnitPm = 1'000'000'000'000;  // 1000 mm
constexpr std::int64_t kMaxSizeNm = 100'000'000;        // 100 mm

// Track, pad and drill sizes: to the nanometre, at most 100 mm.
template <std::int64_t ExportOptions::*kSize>
bool SetSize(std::string_view value, ExportOptions& options) {
  return ParseDecimal(value, 6, kMaxSizeNm, options.*kSize);
}
constexpr const char* kSizeExpected = "kladne cislo nejvys 100 s nejvys 6 desetinnymi misty";

// One option of the export. A flag's apply is called with an empty value.
struct OptionRow {
  LongOption spelling;
  ExportReads bit;
  bool (*apply)(std::string_view value, ExportOptions& options);
  const char* expected;  // what the value must be, for the usage error
  const char* usage;     // its lines of the usage text
};

const OptionRow kOptions[] = {
    {{"output", OptionValue::Required, 'o'},
     kReadsOutput,
     SetOutput,
     "jmeno souboru",
     "  -o, --output VYSTUP\n"
     "                     kam psat misto vedle SOUBOR.CUP, - na standardni vystup;\n"
     "                     u gerber, konci-li VYSTUP na .GTL, je potisk VYSTUP\n"
     "                     s koncovkou .GTO. Zarizeni a roura se zapisou na miste,\n"
     "                     symbolicky odkaz zustane a zapise se soubor, na nejz ukazuje\n"},
    {{"unit-mm", OptionValue::Required, 0},
     kReadsUnit,
     [](std::string_view v, ExportOptions& o) { return ParseDecimal(v, 9, kMaxUnitPm, o.unitPm); },
     "kladne cislo nejvys 1000 s nejvys 9 desetinnymi misty",
     "  --unit-mm X        delka jedne jednotky souradnic v mm (0.0254, jeden mil)\n"},
    {{"track-mm", OptionValue::Required, 0},
     kReadsTrack,
     SetSize<&ExportOptions::trackNm>,
     kSizeExpected,
     "  --track-mm X       sirka spoje v mm (0.25); potisk 0.15, nebo sirka spoje je-li\n"
     "                     mensi\n"},
    {{"pad-mm", OptionValue::Required, 0},
     kReadsPad,
     SetSize<&ExportOptions::padNm>,
     kSizeExpected,
     "  --pad-mm X         prumer pajeciho bodu v mm (1.6)\n"},
    {{"drill-mm", OptionValue::Required, 0},
     kReadsDrill,
     SetSize<&ExportOptions::drillNm>,
     kSizeExpected,
     "  --drill-mm X       prumer otvoru v mm (0.8), mensi nez pajeci bod\n"},
    {{"pads", OptionValue::Required, 0},
     kReadsPads,
     [](std::string_view v, ExportOptions& o) { return FindPadRule(v, o.pads); },
     "ends, all nebo none",
     "  --pads ends|all|none\n"
     "                     ktere body dostanou pajeci bod a otvor: ends kazdy bod,\n"
     "                     na nemz nekonci prave dva spoje (ends); all vsechny; none zadny\n"},
    {{"dpi", OptionValue::Required, 0},
     kReadsDpi,
     [](std::string_view v, ExportOptions& o) { return ParseDpi(v, o.dpi); },
     "cele cislo od 1 do 9600",
     "  --dpi N            rozliseni PNG v bodech na palec (300)\n"},
    {{"light", OptionValue::None, 0},
     kReadsLight,
     [](std::string_view, ExportOptions& o) {
       o.light = true;
       return true;
     },
     "",
     "  --light            obrazek na bilem pozadi misto cerneho\n"},
};

bool TakeOption(const OptionWord& word, ExportOptions& options, std::string& problem) {
  const OptionRow& row = kOptions[word.option];
  if (row.apply(word.value, options)) return true;
  problem = "chybna hodnota " + OptionSpelling(row.spelling) + " " + word.value + ": ocekava se " +
            row.expected;
  return false;
}

bool TakeOperands(const std::vector<std::string>& operands, ExportOptions& options,
                  std::string& problem) {
  if (operands.size() < 2) {
    problem = operands.empty() ? "chybi format a soubor" : "chybi soubor .CUP";
    return false;
  }
  const ExportFormatRow* format = FindExportFormat(operands[0]);
  if (format == nullptr) {
    problem = "neznamy format " + operands[0] + " (" + ExportFormatNames() + ")";
    return false;
  }
  if (operands.size() > 2) {
    problem = "nadbytecny argument " + operands[2];
    return false;
  }
  options.format = format->format;
  options.input = operands[1];
  return true;
}

bool CheckCombination(const ExportOptions& options, std::string& problem) {
  if (options.output == "-" && ExportFormatOf(options.format).files.size() > 1) {
    problem = "-o - (standardni vystup) jen u formatu o jednom souboru";
    return false;
  }
  if (options.drillNm >= options.padNm) {
    problem = "otvor (--drill-mm) musi byt mensi nez pajeci bod (--pad-mm)";
    return false;
  }
  return true;
}

// "           volby: -o --unit-mm ...": what the format reads.
std::string ReadsLine(std::uint32_t reads) {
  std::string line = "           volby:";
  for (const OptionRow& row : kOptions) {
    if ((reads & row.bit) == 0) continue;
    line += " ";
    line += row.spelling.shortName != 0 ? std::string("-") + row.spelling.shortName
                                        : OptionSpelling(row.spelling);
  }
  return line + "\n";
}

}  // namespace

const std::vector<LongOption>& ExportLongOptions() {
  static const std::vector<LongOption> table = [] {
    std::vector<LongOption> rows;
    for (const OptionRow& row : kOptions) rows.push_back(row.spelling);
    return rows;
  }();
  return table;
}

bool TakeExportWords(const std::vector<OptionWord>& words, const std::string& format,
                     ExportOptions& options, std::string& problem) {
  options = ExportOptions{};
  std::vector<std::string> operands;
  if (!format.empty()) operands.push_back(format);
  for (const OptionWord& word : words) {
    if (word.option == kOperandWord) {
      operands.push_back(word.value);
    } else if (!TakeOption(word, options, problem)) {
      return false;
    }
  }
  return TakeOperands(operands, options, problem) && CheckCombination(options, problem);
}

ParseResult ParseExportArguments(int argc, char** argv, ExportOptions& options,
                                 std::string& problem) {
  std::vector<LongOption> table = ExportLongOptions();
  const int help = static_cast<int>(table.size());
  table.push_back({"help", OptionValue::None, 'h'});
  std::vector<OptionWord> words;
  if (!ReadOptions(std::vector<std::string>(argv, argv + argc), table, words, problem)) {
    return ParseResult::UsageError;
  }
  if (std::any_of(words.begin(), words.end(),
                  [help](const OptionWord& w) { return w.option == help; })) {
    return ParseResult::Help;
  }
  return TakeExportWords(words, "", options, problem) ? ParseResult::Ok : ParseResult::UsageError;
}

const std::string& ExportUsageText() {
  static const std::string text = [] {
    std::string usage =
        "Pouziti: cuprex --export FORMAT SOUBOR.CUP [-o VYSTUP] [volby]\n"
        "Zapise desku ze souboru SOUBOR.CUP pro vyrobu nebo jako obrazek, bez okna.\n"
        "FORMAT:\n";
    for (const ExportFormatRow& format : ExportFormats()) {
      usage += format.usage + ReadsLine(format.reads);
    }
    usage += "Volby (vychozi hodnota v zavorce):\n";
    for (const OptionRow& row : kOptions) usage += row.usage;
    return usage +
           "Export nikdy nezapise do souboru, ze ktereho cte, ani dvakrat do tehoz souboru.\n"
           "Osa y se obraci: vyrobena deska shora vypada jako na obrazovce.\n"
           "Navratovy kod: 0 hotovo, 1 chyba (jeden radek na chybovem vystupu), 2 chybne "
           "pouziti.\n";
  }();
  return text;
}
