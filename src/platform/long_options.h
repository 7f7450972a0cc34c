#pragma once
// Command lines read as GNU programs read them, through getopt_long: options
// and operands in any order, "--" ends the options, a long option may be
// shortened to any prefix that names only it, and a value follows as
// "--name=VALUE" or as the next word ("-o OUT" for a short option).

#include <cstdint>
#include <string>
#include <vector>

enum class OptionValue : std::uint8_t {
  None,      // --light
  Required,  // --dpi N, --dpi=N
  Optional,  // --recover or --recover=N; a word after it is an operand
};

struct LongOption {
  const char* name;  // without the dashes; null for a row with only a short name
  OptionValue value;
  char shortName;  // 0 for none
};

// An operand's word has this as its option.
inline constexpr int kOperandWord = -1;

struct OptionWord {
  int option;  // index into the table, or kOperandWord
  bool hasValue;
  std::string value;  // the option's value, or the operand itself
};

// Reads the words after the program's name against the table, in the order
// given. False with the problem in one line (Czech without diacritics)
// naming the word: an option that is unknown, ambiguous, without its value
// or with a value it does not take.
bool ReadOptions(const std::vector<std::string>& args, const std::vector<LongOption>& table,
                 std::vector<OptionWord>& words, std::string& problem);

// How a row is written in messages: "--dpi", "-o/--output", "-h" for a short
// name alone.
std::string OptionSpelling(const LongOption& option);
