/*
 * Splits command-line arguments into option rows with their values and operands, in the order
 * given. ReadOptions turns the table into the two forms getopt_long takes, then loops over the
 * codes it returns, which RowOf leads back to table rows. The first bad option ends the loop, and
 * Problem words the message from getopt's global optopt. Those globals belong to the whole
 * process, so two calls must not overlap.
 */
#include "platform/long_options.h"

#include <getopt.h>

#include <string_view>

#include "platform/translation.h"

namespace {

// getopt_long's code for row i of the table; above every character.
constexpr int kLongCodeBase = 256;

int HasArg(OptionValue value) {
  switch (value) {
    case OptionValue::Required:
      return required_argument;
    case OptionValue::Optional:
      return optional_argument;
    case OptionValue::None:
      break;
  }
  return no_argument;
}

// "-" first: operands come back in place (code 1) whatever POSIXLY_CORRECT
// says; ":" next: a missing value is told apart from an unknown option.
std::string ShortOptions(const std::vector<LongOption>& table) {
  std::string text = "-:";
  for (const LongOption& option : table) {
    if (option.shortName == 0) continue;
    text += option.shortName;
    if (option.value == OptionValue::Required) text += ":";
    if (option.value == OptionValue::Optional) text += "::";
  }
  return text;
}

std::vector<option> LongTable(const std::vector<LongOption>& table) {
  std::vector<option> rows;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].name == nullptr) continue;
    // The code carries the table index, not the position in rows, because rows without a long name
    // are skipped: index 3 gives 259, and RowOf takes 256 off again.
    rows.push_back(
        {table[i].name, HasArg(table[i].value), nullptr, kLongCodeBase + static_cast<int>(i)});
  }
  rows.push_back({nullptr, 0, nullptr, 0});
  return rows;
}

// The row of a code getopt_long returned, or -1.
int RowOf(int code, const std::vector<LongOption>& table) {
  if (code >= kLongCodeBase) return code - kLongCodeBase;
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Code 0 must not match the rows without a short name; optopt is 0 after an unknown long
    // option.
    if (code != 0 && table[i].shortName == code) return static_cast<int>(i);
  }
  return -1;
}

// A long option that getopt_long did not take: unknown, or a prefix of
// several names.
std::string UnknownLong(std::string_view word, const std::vector<LongOption>& table) {
  // The word starts with "--", so "--fo=3" is looked up as "fo".
  const std::string_view name = word.substr(0, word.find('='));
  std::string matches;
  int count = 0;
  for (const LongOption& option : table) {
    if (option.name == nullptr || !std::string_view(option.name).starts_with(name.substr(2))) {
      continue;
    }
    matches += (count++ == 0 ? "" : ", ") + OptionSpelling(option);
  }
  if (count > 1) return TrFill("nejednoznacna volba %s (%s)", {name, matches});
  return TrFill("neznama volba %s", {name});
}

std::string Problem(int code, const std::string& word, const std::vector<LongOption>& table) {
  const int row = RowOf(optopt, table);
  // Tested before the unwanted value, since a missing value of a long option also leaves a code of
  // 256 or more in optopt.
  if (code == ':' && row >= 0)
    return TrFill("volbe %s chybi hodnota", {OptionSpelling(table[row])});
  if (row >= 0 && optopt >= kLongCodeBase) {
    return TrFill("volba %s nebere hodnotu", {OptionSpelling(table[row])});
  }
  if (optopt != 0)
    return TrFill("neznama volba %s", {"-" + std::string(1, static_cast<char>(optopt))});
  return UnknownLong(word, table);
}

}  // namespace

std::string OptionSpelling(const LongOption& option) {
  const std::string shortName = std::string("-") + option.shortName;
  if (option.name == nullptr) return shortName;
  return (option.shortName != 0 ? shortName + "/--" : "--") + option.name;
}

// On failure, words keeps what was read before the bad option.
bool ReadOptions(const std::vector<std::string>& args, const std::vector<LongOption>& table,
                 std::vector<OptionWord>& words, std::string& problem) {
  words.clear();
  std::vector<std::string> copies = args;  // getopt_long may permute them
  std::vector<char*> argv;
  static char program[] = "cuprex";
  argv.push_back(program);
  // These pointers hold only while copies is not resized.
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(argv.size()) - 1;
  const std::string shortOptions = ShortOptions(table);
  const std::vector<option> longOptions = LongTable(table);
  opterr = 0;
  optind = 0;  // starts getopt_long afresh (glibc and musl alike)
  for (;;) {
    const int code =
        getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
    if (code == -1) break;
    if (code == 1) {
      words.push_back({kOperandWord, false, optarg});
      continue;
    }
    const int row = RowOf(code, table);
    if (code == '?' || code == ':' || row < 0) {
      // For a bad long option optind is already past the word, hence the step back.
      problem = Problem(code, argv[optind - 1 < argc ? optind - 1 : argc - 1], table);
      return false;
    }
    // The flag tells "--name=" with an empty value from no value.
    words.push_back({row, optarg != nullptr, optarg != nullptr ? optarg : ""});
  }
  // After "--" the rest are operands, even with a leading dash.
  for (int i = optind; i < argc; ++i) words.push_back({kOperandWord, false, argv[i]});
  return true;
}
