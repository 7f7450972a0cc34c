/*
 * Turns the command line of an export into an ExportOptions, or into a one-line problem.
 * ParseExportArguments walks the arguments once and gives each to TakeOption or TakeOperand, which
 * store what they read straight away. Option values go through the kValueOptions table to a parser
 * that only accepts or refuses; TakeOption words the complaint. What depends on several arguments
 * together is left to CheckCombination after the walk, so options and operands may come in any
 * order.
 */
#include "export/export_options.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::int64_t kSilkscreenNm = 150'000;

template <typename T>
struct Named {
  const char* name;
  T value;
};

constexpr Named<ExportFormat> kFormats[] = {
    {"gerber", ExportFormat::Gerber},
    {"drill", ExportFormat::Drill},
    {"svg", ExportFormat::Svg},
    {"png", ExportFormat::Png},
};

constexpr Named<PadRule> kPadRules[] = {
    {"ends", PadRule::Ends},
    {"all", PadRule::All},
    {"none", PadRule::None},
};

// Matches exactly, capitals included, and leaves `value` as it was when the name is not in the
// table.
template <typename T, std::size_t N>
bool FindNamed(const Named<T> (&table)[N], std::string_view name, T& value) {
  for (const Named<T>& entry : table) {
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
  // The digits are gathered as one whole number and the missing places filled with zeros: "0.25"
  // with 6 decimals reads 25 with 2 places, then four more tens make 250000. Signs, spaces and a
  // second point are refused, and `value` is written only on success.
  std::int64_t whole = 0;
  int places = -1;  // -1 until the point
  int digits = 0;
  for (char c : text) {
    if (c == '.' && places < 0) {
      places = 0;
      continue;
    }
    if (c < '0' || c > '9' || places == decimals) return false;
    // Checked before each multiplication, so the number never passes about ten times the limit and
    // cannot overflow, however many digits are given.
    if (whole > limit) return false;
    whole = whole * 10 + (c - '0');
    ++digits;
    if (places >= 0) ++places;
  }
  for (int i = std::max(places, 0); i < decimals && whole <= limit; ++i) whole *= 10;
  // A lone "." has no digits, and "0.00" comes to zero; both are refused here.
  if (digits == 0 || whole <= 0 || whole > limit) return false;
  value = whole;
  return true;
}

bool ParseDpi(std::string_view text, int& dpi) {
  std::int64_t value = 0;
  // The point is looked for separately because ParseDecimal would accept "300." even with no
  // decimals allowed.
  if (text.find('.') != std::string_view::npos || !ParseDecimal(text, 0, 9600, value)) {
    return false;
  }
  dpi = static_cast<int>(value);
  return true;
}

bool SetOutput(std::string_view value, ExportOptions& options) {
  options.output.assign(value);
  // An empty name is refused since an empty `output` already means beside the input.
  return !value.empty();
}

// An option that takes a value: --name VALUE or --name=VALUE.
struct ValueOption {
  const char* name;
  bool (*apply)(std::string_view value, ExportOptions& options);
  const char* expected;  // what the value must be, for the usage error
};

// In picometres, matching the 9 decimals of a millimetre that --unit-mm is parsed with; the sizes
// below use 6 decimals and so nanometres.
constexpr std::int64_t kMaxUnitPm = 1'000'000'000'000;  // 1000 mm
constexpr std::int64_t kMaxSizeNm = 100'000'000;        // 100 mm

// Track, pad and drill sizes: to the nanometre, at most 100 mm.
template <std::int64_t ExportOptions::*kSize>
bool SetSize(std::string_view value, ExportOptions& options) {
  return ParseDecimal(value, 6, kMaxSizeNm, options.*kSize);
}
constexpr const char* kSizeExpected = "kladne cislo nejvys 100 s nejvys 6 desetinnymi misty";

// A new option with a value needs only a row here to be parsed. The `expected` texts repeat the
// limits by hand, as does the usage text, so they must change together.
constexpr ValueOption kValueOptions[] = {
    {"-o", SetOutput, "jmeno souboru"},
    {"--unit-mm",
     [](std::string_view v, ExportOptions& o) { return ParseDecimal(v, 9, kMaxUnitPm, o.unitPm); },
     "kladne cislo nejvys 1000 s nejvys 9 desetinnymi misty"},
    {"--track-mm", SetSize<&ExportOptions::trackNm>, kSizeExpected},
    {"--pad-mm", SetSize<&ExportOptions::padNm>, kSizeExpected},
    {"--drill-mm", SetSize<&ExportOptions::drillNm>, kSizeExpected},
    {"--pads", [](std::string_view v, ExportOptions& o) { return FindNamed(kPadRules, v, o.pads); },
     "ends, all nebo none"},
    {"--dpi", [](std::string_view v, ExportOptions& o) { return ParseDpi(v, o.dpi); },
     "cele cislo od 1 do 9600"},
};

const ValueOption* FindValueOption(std::string_view name) {
  for (const ValueOption& option : kValueOptions) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

// Takes one option at argv[i] (and its value); false with the problem.
bool TakeOption(int argc, char** argv, int& i, ExportOptions& options, std::string& problem) {
  std::string_view arg = argv[i];
  std::string_view name = arg;
  std::string_view value;
  bool hasValue = false;
  const std::size_t equals = arg.find('=');
  // Only long options split at "=", and at the first one, so the value may contain more. "-o=x" is
  // looked up whole and is unknown.
  if (arg.starts_with("--") && equals != std::string_view::npos) {
    name = arg.substr(0, equals);
    value = arg.substr(equals + 1);
    hasValue = true;
  }
  // "--light=1" does not match here and ends as an unknown option below, as --light is not in the
  // table.
  if (name == "--light" && !hasValue) {
    options.light = true;
    return true;
  }
  const ValueOption* option = FindValueOption(name);
  if (option == nullptr) {
    problem = "neznama volba " + std::string(arg);
    return false;
  }
  if (!hasValue) {
    if (i + 1 >= argc) {
      problem = "volbe " + std::string(name) + " chybi hodnota";
      return false;
    }
    // Moves the caller's index too, so the loop there steps over the value. The value is taken as
    // it stands, even when it begins with "-".
    value = argv[++i];
  }
  if (!option->apply(value, options)) {
    problem = "chybna hodnota " + std::string(name) + " " + std::string(value) + ": ocekava se " +
              option->expected;
    return false;
  }
  return true;
}

bool TakeOperand(std::string_view arg, int& operands, ExportOptions& options,
                 std::string& problem) {
  // `operands` counts those accepted so far and so tells the role of this one: 0 the format, 1 the
  // input file, more is an error.
  if (operands == 0 && !FindNamed(kFormats, arg, options.format)) {
    problem = "neznamy format " + std::string(arg) + " (gerber, drill, svg nebo png)";
    return false;
  }
  if (operands == 1) options.input.assign(arg);
  if (operands >= 2) {
    problem = "nadbytecny argument " + std::string(arg);
    return false;
  }
  ++operands;
  return true;
}

bool CheckCombination(const ExportOptions& options, int operands, std::string& problem) {
  if (operands < 2) {
    problem = operands == 0 ? "chybi format a soubor" : "chybi soubor .CUP";
    return false;
  }
  // Compares final values, defaults included: "--pad-mm 0.8" alone fails because the default drill
  // is also 800000 nm. The rule holds for all formats, even those that drill nothing.
  if (options.drillNm >= options.padNm) {
    problem = "otvor (--drill-mm) musi byt mensi nez pajeci bod (--pad-mm)";
    return false;
  }
  return true;
}

}  // namespace

ParseResult ParseExportArguments(int argc, char** argv, ExportOptions& options,
                                 std::string& problem) {
  options = ExportOptions{};
  int operands = 0;
  bool optionsEnded = false;
  for (int i = 0; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Help wins over anything that follows it, but a bad argument before it has already ended the
    // walk with a usage error.
    if (!optionsEnded && (arg == "-h" || arg == "--help")) return ParseResult::Help;
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    // A lone "-" counts as an operand, and so does whatever follows "--", which lets a file name
    // begin with a dash.
    const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
    const bool taken = isOption ? TakeOption(argc, argv, i, options, problem)
                                : TakeOperand(arg, operands, options, problem);
    if (!taken) return ParseResult::UsageError;
  }
  return CheckCombination(options, operands, problem) ? ParseResult::Ok : ParseResult::UsageError;
}

std::int64_t SilkscreenWidthNm(const ExportOptions& options) {
  // The default track of 250000 nm gives 150000; a track of 100000 gives 100000.
  return std::min(kSilkscreenNm, options.trackNm);
}

// The defaults in brackets are plain text: they must be kept in step with ExportOptions and
// kSilkscreenNm by hand.
const char* ExportUsageText() {
  return "Pouziti: cuprex --export FORMAT SOUBOR.CUP [-o VYSTUP] [volby]\n"
         "Zapise desku ze souboru SOUBOR.CUP pro vyrobu nebo jako obrazek, bez okna.\n"
         "FORMAT:\n"
         "  gerber   med (spoje a pajeci body) SOUBOR.GTL a potisk (obrysy) SOUBOR.GTO,\n"
         "           Gerber RS-274X v mm; s -o VYSTUP: VYSTUP.GTL a VYSTUP.GTO\n"
         "  drill    otvory SOUBOR.DRL, Excellon v mm; s -o VYSTUP: VYSTUP\n"
         "  svg      obrazek desky v barvach obrazovky SOUBOR.svg; s -o VYSTUP: VYSTUP\n"
         "  png      tyz obrazek jako SOUBOR.png; s -o VYSTUP: VYSTUP\n"
         "Volby (vychozi hodnota v zavorce):\n"
         "  -o VYSTUP          kam psat misto vedle SOUBOR.CUP; u gerber, konci-li VYSTUP\n"
         "                     na .GTL, je potisk VYSTUP s koncovkou .GTO\n"
         "  --unit-mm X        delka jedne jednotky souradnic v mm (0.0254, jeden mil)\n"
         "  --track-mm X       sirka spoje v mm (0.25); potisk 0.15, nebo sirka spoje je-li\n"
         "                     mensi\n"
         "  --pad-mm X         prumer pajeciho bodu v mm (1.6)\n"
         "  --drill-mm X       prumer otvoru v mm (0.8), mensi nez pajeci bod\n"
         "  --pads ends|all|none\n"
         "                     ktere body dostanou pajeci bod a otvor: ends kazdy bod,\n"
         "                     na nemz nekonci prave dva spoje (ends); all vsechny; none zadny\n"
         "  --dpi N            rozliseni PNG v bodech na palec (300)\n"
         "  --light            obrazek na bilem pozadi misto cerneho\n"
         "Osa y se obraci: vyrobena deska shora vypada jako na obrazovce.\n"
         "Navratovy kod: 0 hotovo, 1 chyba (jeden radek na chybovem vystupu), 2 chybne "
         "pouziti.\n";
}
