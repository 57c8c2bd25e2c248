// The CW-character settings as the CW-character editor stores them.
#include <string>

#include "config/cw_table.h"
#include "config/morse_code.h"
#include "tools/tgmtool/findings.h"

namespace keytune::tgmtool {
namespace {

// Seven elements is the shortest all-dot code treated as the error signal; shorter all-dot codes
// such as S, three dots, are ordinary characters.
constexpr int SHORTEST_ALL_DOTS_ERROR = 7;

// Gives the dots and dashes with the hex word, or only the hex word when the code has no valid
// length.
std::string code_text(MorseCode code) {
  const int length = morse_length(code);
  return length < 0 ? hex_word(code) : std::string(morse_to_text(code)) + " (" + hex_word(code) + ")";
}

// A key, or a reference to a key sequence that holds keys.
void add_value_findings(const le_u16& field, const std::string& name, const CwSettings& settings, FindingList& list) {
  // Values below KEY_SEQ_REF are keys. Values from it up name a key sequence by value -
  // KEY_SEQ_REF, so KEY_SEQ_REF + 2 refers to sequence #3.
  const std::uint16_t value = field;
  if (value < KEY_SEQ_REF) {
    list.key(&field, name, value, false);
  } else if (!is_key_sequence_ref(value)) {
    list.add(&field, name, hex_word(value), "refers to no key sequence");
  } else if (settings.key_sequences[value - KEY_SEQ_REF][0] == KEY_NONE) {
    list.add(&field, name, hex_word(value),
             "refers to key sequence #" + std::to_string(value - KEY_SEQ_REF + 1) + ", which is empty");
  }
}

// Tests whether the low length bits below the separator are all zero, so a length-3 code with bits
// 000 counts as all dots.
bool all_dots(MorseCode code) {
  const int length = morse_length(code);
  return (code & ((1u << length) - 1)) == 0;
}

// Reports only the first problem found. The duplicate search runs only when nothing else was
// wrong, and it compares against earlier entries, so of two equal codes only the later one is
// flagged.
void add_code_findings(const CwSettings& settings, int k, const std::string& name, FindingList& list) {
  const le_u16& field = settings.user_cw_chars[k].code;
  const MorseCode code = field;
  const int length = morse_length(code);
  std::string problem;
  if (length < 0) {
    problem = "no Morse code: it has no separator bit";
  } else if (length == 0) {
    problem = "a Morse code of no element";
  } else if (is_normal_cw_code(code)) {
    problem = "a normal character, which the table holds itself";
  } else if (length >= SHORTEST_ALL_DOTS_ERROR && all_dots(code)) {
    problem = "all dots: the code of an error";
  }
  for (int earlier = 0; problem.empty() && earlier < k; ++earlier) {
    if (settings.user_cw_chars[earlier].code == code) {
      problem = "the same code as user-defined character #" + std::to_string(earlier + 1);
    }
  }
  if (!problem.empty()) list.add(&field, name, code_text(code), problem);
}

}  // namespace

// Checks the table in the order of its columns, then each user-defined character in use, then
// every key sequence, naming each field under the given prefix.
void add_cw_findings(const CwSettings& settings, const std::string& prefix, FindingList& list) {
  for (const auto column : CW_TABLE_COLUMNS) {
    for (const std::string_view text : column) {
      const int index = cw_table_index(text_to_morse(text));
      std::string name = prefix;
      name.append("cw_table[").append(text).append("]");
      add_value_findings(settings.cw_table[index], name, settings, list);
    }
  }
  for (int k = 0; k < user_cw_char_count(settings); ++k) {
    const std::string name = prefix + "user_cw_chars[" + std::to_string(k) + "]";
    add_code_findings(settings, k, name + ".code", list);
    add_value_findings(settings.user_cw_chars[k].key, name + ".key", settings, list);
  }
  for (int n = 0; n < KEY_SEQUENCE_COUNT; ++n) {
    list.key_list(settings.key_sequences[n], KEY_SEQUENCE_LENGTH, prefix + "key_sequences[" + std::to_string(n) + "]",
                  false);
  }
}

}  // namespace keytune::tgmtool
