#include "shell/command_line.h"

namespace {

// An option that stands alone on the command line, or one that comes first
// and leaves the words after it to its command.
struct Option {
  std::string_view name;
  CommandKind kind;
  bool takesRest;
};

constexpr Option kOptions[] = {
    {"--help", CommandKind::Help, false},
    {"-h", CommandKind::Help, false},
    {"--version", CommandKind::Version, false},
    {"--export", CommandKind::Export, true},
};

CommandLine UsageError(std::string error) {
  CommandLine command;
  command.kind = CommandKind::UsageError;
  command.error = std::move(error);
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
         "         cuprex --export FORMAT SOUBOR.CUP [volby]\n"
         "  SOUBOR.CUP   otevrit desku ze souboru; editor pak pracuje v jeho adresari\n"
         "  --help, -h   tento prehled\n"
         "  --version    verze programu\n"
         "  --export     zapsat desku pro vyrobu nebo jako obrazek, bez okna\n"
         "               (volby: cuprex --export --help)\n"
         "prostredi: CUPREX_SCALE=1..8 meritko okna (jinak nejvetsi, ktere se vejde)\n";
}

std::string VersionText() { return std::string("cuprex ") + CUPREX_VERSION; }
