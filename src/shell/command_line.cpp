#include "shell/command_line.h"

namespace {

// An option that stands alone on the command line, or one that comes first
// and leaves the words after it to its command.
struct Option {
  std::string_view name;
  CommandKind kind;
  bool takesRest;
  bool takesNumber;  // may be followed by one number
};

constexpr Option kOptions[] = {
    {"--help", CommandKind::Help, false, false},
    {"-h", CommandKind::Help, false, false},
    {"--version", CommandKind::Version, false, false},
    {"--export", CommandKind::Export, true, false},
    {"--check", CommandKind::Check, true, false},
    {"--recover", CommandKind::Recover, false, true},
};

CommandLine UsageError(std::string error) {
  CommandLine command;
  command.kind = CommandKind::UsageError;
  command.error = std::move(error);
  return command;
}

// A copy's number: 1 to 99999, in decimal digits only.
int CopyNumber(std::string_view word) {
  if (word.empty() || word.size() > 5 || word[0] == '0') return 0;
  int number = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number;
}

// An option that may take a number: alone, or first with its number after it.
CommandLine NumberedOption(const Option& option, const std::vector<std::string_view>& args) {
  if (args.size() > 2 || args[0] != option.name) {
    return UsageError(std::string(option.name) + " stoji samo, nejvyse s cislem");
  }
  CommandLine command;
  command.kind = option.kind;
  if (args.size() == 2) {
    command.copy = CopyNumber(args[1]);
    if (command.copy == 0) return UsageError("spatne cislo kopie " + std::string(args[1]));
  }
  return command;
}

const Option* FindOption(std::string_view word) {
  for (const Option& option : kOptions) {
    if (option.name == word) return &option;
  }
  return nullptr;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string_view>& args) {
  CommandLine command;
  bool optionsEnded = false;  // after "--" every word is a file
  std::size_t files = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view word = args[i];
    if (!optionsEnded && word == "--") {
      optionsEnded = true;
      continue;
    }
    if (!optionsEnded && word.size() > 1 && word[0] == '-') {
      const Option* option = FindOption(word);
      if (option == nullptr) return UsageError("neznama volba " + std::string(word));
      if (option->takesNumber) return NumberedOption(*option, args);
      const bool alone = option->takesRest ? i == 0 : args.size() == 1;
      if (!alone) {
        return UsageError(std::string(word) +
                          (option->takesRest ? " musi byt prvni" : " stoji samo"));
      }
      command.kind = option->kind;
      return command;
    }
    if (word.empty()) return UsageError("prazdne jmeno souboru");
    if (++files > 1) return UsageError("nejvyse jeden soubor");
    command.file = std::string(word);
  }
  return command;
}

std::string UsageText() {
  return "pouziti: cuprex [SOUBOR.CUP]\n"
         "         cuprex --help | --version\n"
         "         cuprex --recover [N]\n"
         "         cuprex --export FORMAT SOUBOR.CUP [volby]\n"
         "         cuprex --check SOUBOR.CUP [volby] [--json]\n"
         "  SOUBOR.CUP   otevrit desku ze souboru; editor pak pracuje v jeho adresari\n"
         "  --help, -h   tento prehled\n"
         "  --version    verze programu\n"
         "  --recover    vypsat kopie neulozenych zmen, nejnovejsi prvni\n"
         "  --recover N  otevrit kopii N (Esc U ji zapise do jejiho souboru)\n"
         "  --export     zapsat desku pro vyrobu nebo jako obrazek, bez okna\n"
         "               (volby: cuprex --export --help)\n"
         "  --check      kontrola navrhu desky: zkraty, mezery, okraj a chyby kresby\n"
         "               (volby: cuprex --check --help)\n"
         "prostredi: CUPREX_SCALE=1..8 meritko okna (jinak nejvetsi, ktere se vejde)\n"
         "           CUPREX_AUTOSAVE_SECONDS=N kopie zmen nejpozdeji po N s (60; 0 vypne)\n";
}

std::string VersionText() { return std::string("cuprex ") + CUPREX_VERSION; }
