/*
 * Checks one board file from the command line and turns the result into output and an exit status.
 * RunCheckCommand parses the arguments into a request, and CheckFile loads the file into the
 * global board list, lays the setting options over the board's own settings, runs the check and
 * prints the findings. Findings go to standard output, while problems go through WriteErrorLine.
 * The loaded boards stay in the global state until RunCheckCommand frees them, whether or not the
 * check succeeded.
 */
#include "shell/check_command.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/check_report.h"
#include "check/finding_list.h"
#include "check/full_check.h"
#include "files/cup_reader.h"
#include "model/setting_options.h"
#include "model/state.h"
#include "model/teardown.h"
#include "platform/error_line.h"
#include "platform/long_options.h"
#include "platform/state.h"
#include "platform/translation.h"

namespace {

struct CheckRequest {
  std::string file;
  bool json = false;
  bool help = false;
  // The setting options in their order: a later one wins, as on any command line.
  std::vector<std::pair<const SettingOption*, std::string>> settings;
};

// The check's options for getopt_long: --help, --json, then the setting
// options in their table's order.
enum CheckOption { kHelp, kJson, kFirstSetting };

// Built once, on the first call. The rows must stay in the order of CheckOption, because
// ParseRequest compares word.option with those values.
const std::vector<LongOption>& CheckOptions() {
  static const std::vector<LongOption> table = [] {
    std::vector<LongOption> rows = {{"help", OptionValue::None, 'h'},
                                    {"json", OptionValue::None, 0}};
    for (const SettingOption& option : SettingOptions()) {
      // Long option names are given to getopt_long without their leading dashes, hence the two
      // characters skipped.
      rows.push_back({option.name.data() + 2,
                      option.takesValue ? OptionValue::Required : OptionValue::None, 0});
    }
    return rows;
  }();
  return table;
}

// Returns false with the reason in problem. Exactly one file is needed unless help is asked for; a
// second file is refused even then.
bool ParseRequest(int argc, char** argv, CheckRequest& request, std::string& problem) {
  std::vector<OptionWord> words;
  if (!ReadOptions(std::vector<std::string>(argv, argv + argc), CheckOptions(), words, problem)) {
    return false;
  }
  int files = 0;
  for (const OptionWord& word : words) {
    if (word.option == kOperandWord) {
      if (++files > 1) {
        problem = TrFill("nadbytecny argument %s", {word.value});
        return false;
      }
      request.file = word.value;
    } else if (word.option == kHelp || word.option == kJson) {
      (word.option == kJson ? request.json : request.help) = true;
    } else {
      // Setting rows start at kFirstSetting, which is 2, so option 3 is SettingOptions()[1]. The
      // request keeps a pointer into that table, not a copy.
      request.settings.emplace_back(&SettingOptions()[word.option - kFirstSetting], word.value);
    }
  }
  if (files == 0 && !request.help) problem = Tr("chybi soubor .CUP");
  return files == 1 || request.help;
}

// The board's own settings with the options over them.
bool SettingsOf(const CheckRequest& request, FabSettings& settings, std::string& problem) {
  for (const auto& [option, value] : request.settings) {
    if (!ApplySettingOption(*option, value, settings, problem)) return false;
  }
  // Consistency is judged only after the last option, so a combination that exists only between
  // two options is not refused here.
  return FabSettingsConsistent(settings, problem);
}

// Returns the exit status for a failure, so that callers can pass it straight on.
int Fail(const std::string& problem) {
  WriteErrorLine("cuprex: " + problem);
  return 2;
}

void Report(const CheckRequest& request, const CheckBoard& check,
            const std::vector<ListedFinding>& findings) {
  if (request.json) {
    std::fputs(FindingsJson(request.file, findings, check.settings).c_str(), stdout);
    return;
  }
  for (const ListedFinding& f : findings) {
    std::printf("%s\n", FindingLine(request.file, f, check.settings).c_str());
  }
}

// Loads the file as the editor does and checks the board read last (the one
// the editor would show). A file read only in part is not checked: its
// missing connections would hide what is wrong.
int CheckFile(const CheckRequest& request) {
  const FileOutcome loaded = LoadBoardFile(request.file);
  if (!loaded.ok) return Fail(loaded.message);
  // The notice goes out as an error line, which keeps standard output to the findings alone.
  if (!notice.empty()) WriteErrorLine("cuprex: " + notice);
  notice.clear();
  std::string problem;
  // The options are applied to a copy, so a refused option leaves the board's settings as loaded.
  FabSettings settings = currentBoard->fab;
  if (!SettingsOf(request, settings, problem)) return Fail(problem);
  // CheckFromScratch gets only the board, so the settings have to be stored in it before the call.
  currentBoard->fab = settings;
  CheckBoard check;
  CheckFromScratch(check, currentBoard);
  const std::vector<ListedFinding> findings = ListFindings(check);
  Report(request, check, findings);
  // Reaching the limit adds a message but does not change the exit status.
  if (check.capped) {
    WriteErrorLine(TrFill("cuprex: vice nez %s chyb, vypsany jsou prvni nalezene",
                          {std::to_string(findings.size())}));
  }
  return findings.empty() ? 0 : 1;
}

}  // namespace

int RunCheckCommand(int argc, char** argv) {
  CheckRequest request;
  std::string problem;
  if (!ParseRequest(argc, argv, request, problem)) {
    return Fail(TrFill("%s (cuprex --check --help)", {problem}));
  }
  if (request.help) {
    std::fputs(CheckUsageText().c_str(), stdout);
    return 0;
  }
  const int status = CheckFile(request);
  FreeAllBoardsQuietly();
  // Output is buffered, so a write error may show only at this flush. Status 2 then replaces the
  // check's own result, since the caller may not have received the whole list.
  if (std::fflush(stdout) != 0) return Fail(std::string(Tr("standardni vystup nelze zapsat")));
  return status;
}

// The exit codes told here are those returned by CheckFile and Fail and must change with them.
std::string CheckUsageText() {
  return std::string(Tr(
             "Pouziti: cuprex --check SOUBOR.CUP [volby] [--json]\n"
             "Kontrola navrhu desky ze souboru SOUBOR.CUP, bez okna: zkraty (short), mezery mezi\n"
             "sitemi (clearance), med u okraje a za nim (edge), spoje nulove delky (zero-length),\n"
             "spoje nakreslene dvakrat (double) a plosky na jednom miste (stacked-pads).\n"
             "Kazda chyba na jednom radku: SOUBOR.CUP:X,Y: DRUH: popis, serazene podle Y a X.\n"
             "  --json             misto radku jeden dokument JSON\n")) +
         SettingOptionsUsage() +
         std::string(
             Tr("Navratovy kod: 0 bez chyb, 1 chyby nalezeny, 2 chybne pouziti nebo soubor nelze\n"
                "nacist (jeden radek na chybovem vystupu).\n"));
}
