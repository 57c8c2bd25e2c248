/*
 * Turns key codes and CW key values into words and back, and checks Morse words. Each naming
 * function gets a NameTable, built once on first use by naming every 16-bit value and keeping the
 * lowest value per name. word() gives the bare name for that lowest value and adds " (0xHHHH)" for
 * any other value with the same name. value() reads either form and checks that a coded word's
 * name is the name of its code. Morse words are checked for length and characters before
 * text_to_morse reads them.
 */
#include "tools/tgmtool/json_words.h"

#include <charconv>
#include <cstdio>
#include <map>

#include "config/cw_settings.h"
#include "keys/key_names.h"
#include "tools/tgmtool/cp437_text.h"

namespace keytune::tgmtool {
namespace {

constexpr std::string_view CODE_START = " (0x";
constexpr std::size_t CODE_DIGITS = 4;

using NameOf = std::string (*)(std::uint16_t);

std::string key_name_text(std::uint16_t code) { return utf8_text(key_name(code)); }

std::string cw_value_name(std::uint16_t value) {
  if (value < KEY_SEQ_REF) return key_name_text(value);
  // The sequence number counts from one: KEY_SEQ_REF itself is "#1", and KEY_SEQ_REF + 2 is "#3".
  if (is_key_sequence_ref(value)) return "key sequence #" + std::to_string(value - KEY_SEQ_REF + 1);
  return "UNKNOWN";
}

// Every name with the lowest value that has it, taken from the naming
// itself so that the two directions always agree.
class NameTable {
 public:
  explicit NameTable(NameOf name_of) : name_of_(name_of) {
    // The counter is unsigned because a uint16_t could never exceed 0xFFFF and the loop would not
    // end. try_emplace keeps the first value seen, which is the lowest, for each of the 65,536
    // names asked.
    for (unsigned value = 0; value <= 0xFFFF; ++value) {
      lowest_.try_emplace(name_of(static_cast<std::uint16_t>(value)), static_cast<std::uint16_t>(value));
    }
  }

  std::string word(std::uint16_t value) const {
    std::string name = name_of_(value);
    // at() finds every name, since the constructor entered the name of each possible value.
    if (lowest_.at(name) == value) return name;
    char code[16];
    std::snprintf(code, sizeof code, "%s%04X)", CODE_START.data(), value);
    return name + code;
  }

  std::uint16_t value(std::string_view word, std::string_view what) const {
    const std::size_t code_start = word.rfind(CODE_START);
    // A word counts as coded only when " (0x" is followed by exactly four characters and a closing
    // ")". Any other word, even one holding " (0x" elsewhere, is looked up whole as a name.
    const bool with_code = code_start != std::string_view::npos && word.ends_with(')') &&
                           word.size() == code_start + CODE_START.size() + CODE_DIGITS + 1;
    if (!with_code) {
      const auto found = lowest_.find(std::string(word));
      if (found == lowest_.end())
        throw WordError("no " + std::string(what) + " is named \"" + std::string(word) + "\"");
      return found->second;
    }
    const std::string_view digits = word.substr(code_start + CODE_START.size(), CODE_DIGITS);
    std::uint16_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc() || end != digits.data() + digits.size()) {
      throw WordError("\"" + std::string(word) + "\" has no code of four hexadecimal digits");
    }
    const std::string_view name = word.substr(0, code_start);
    // A coded word whose value is the lowest of its name is still accepted, though word() would
    // write that value bare.
    if (name != name_of_(value)) {
      throw WordError("the name \"" + std::string(name) + "\" is not that of " + std::string(what) + " " +
                      std::string(word.substr(code_start + 2, CODE_DIGITS + 2)) + ", \"" + name_of_(value) + "\"");
    }
    return value;
  }

 private:
  NameOf name_of_;
  std::map<std::string, std::uint16_t, std::less<>> lowest_;
};

const NameTable& key_names() {
  static const NameTable table(key_name_text);
  return table;
}

const NameTable& cw_value_names() {
  static const NameTable table(cw_value_name);
  return table;
}

}  // namespace

std::string key_word(KeyCode code) { return key_names().word(code); }
KeyCode key_from_word(std::string_view word) { return key_names().value(word, "key"); }

std::string cw_value_word(std::uint16_t value) { return cw_value_names().word(value); }
std::uint16_t cw_value_from_word(std::string_view word) { return cw_value_names().value(word, "CW key value"); }

std::optional<std::string> morse_word(MorseCode code) {
  if (morse_length(code) < 0) return std::nullopt;
  return morse_to_text(code);
}

MorseCode morse_from_word(std::string_view word) {
  // An empty word passes this check and goes to text_to_morse as it is.
  if (word.size() > MORSE_MAX_ELEMENTS || word.find_first_not_of(".-") != std::string_view::npos) {
    throw WordError("\"" + std::string(word) + "\" is no Morse code of up to 15 dots and dashes");
  }
  return text_to_morse(word);
}

}  // namespace keytune::tgmtool
