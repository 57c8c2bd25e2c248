/*
 * Builds at compile time the list of 52 normal codes and the list of 74 table indexes to clear,
 * then applies them to a CwSettings record. normalise_cw_table runs these lists over the decode
 * table. The key-sequence helpers look only at normal entries and the user list, which are the
 * entries that survive that preparation. Because the lists are constexpr, a count that does not
 * match stops the build rather than the program.
 */
#include "config/cw_table.h"

#include <algorithm>
#include <string_view>

namespace keytune {
namespace {

constexpr std::string_view NORMAL_LONG_CODES[] = {
    ".----", "..---", "...--", "....-", ".....", "-....",  "--...",  "---..",  "----.",  "-----",  "-..-.",
    "-...-", ".-.-.", "-.-.-", "-.--.", ".-...", "..--..", ".-.-.-", "-.-.-.", "--..--", "...-.-", "-....-",
};

constexpr std::array<MorseCode, 52> normal_codes() {
  std::array<MorseCode, 52> codes{};
  std::size_t count = 0;
  // Every code of one to four elements.
  for (unsigned code = 0xFFFD; code >= 0xFFE0; --code) codes[count++] = static_cast<MorseCode>(code);
  for (const std::string_view text : NORMAL_LONG_CODES) codes[count++] = text_to_morse(text);
  return codes;
}

constexpr bool contains(const std::array<MorseCode, 52>& codes, MorseCode code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

constexpr std::array<std::uint8_t, 74> cleared_codes(const std::array<MorseCode, 52>& normal) {
  std::array<std::uint8_t, 74> cleared{};
  std::size_t count = 0;
  // An index is cleared when its code has five or six elements but is neither normal nor one of
  // the two error markers, or when it stands for no character.
  for (int index = 0; index < CW_TABLE_ENTRIES; ++index) {
    const MorseCode code = cw_table_code(index);
    const bool five_or_six_elements = code < 0xFFE0;
    const bool marker = index == SIX_DOTS_INDEX || index == DOTS_DASH_DOT_INDEX;
    const bool no_character = code >= MORSE_NO_ELEMENT;
    if ((five_or_six_elements && !marker && !contains(normal, code)) || no_character) {
      // A throw reached during constant evaluation is not a constant expression, so either count
      // check turns a mismatch into a build error.
      if (count == cleared.size()) throw "more cleared codes than the table holds";
      cleared[count++] = static_cast<std::uint8_t>(index);
    }
  }
  if (count != cleared.size()) throw "fewer cleared codes than the table holds";
  return cleared;
}

constexpr std::array<MorseCode, 52> NORMAL = normal_codes();
constexpr std::array<std::uint8_t, 74> CLEARED = cleared_codes(NORMAL);
// These tie the two marker indexes to the codes they are named after.
static_assert(text_to_morse("......") == FIRST_TABLE_CODE + SIX_DOTS_INDEX);
static_assert(text_to_morse("...-.") == FIRST_TABLE_CODE + DOTS_DASH_DOT_INDEX);

}  // namespace

const std::array<MorseCode, 52> NORMAL_CW_CODES = NORMAL;
const std::array<std::uint8_t, 74> CLEARED_CW_CODES = CLEARED;

bool is_normal_cw_code(MorseCode code) { return contains(NORMAL, code); }

bool is_key_sequence_referred_to(const CwSettings& settings, int n) {
  const auto reference = static_cast<std::uint16_t>(KEY_SEQ_REF + n);
  // Only normal entries are searched in the table, since normalise_cw_table clears the others or
  // rewrites them from user_cw_chars.
  for (const MorseCode code : NORMAL) {
    if (settings.cw_table[cw_table_index(code)] == reference) return true;
  }
  for (int k = 0; k < user_cw_char_count(settings); ++k) {
    if (settings.user_cw_chars[k].key == reference) return true;
  }
  return false;
}

void free_key_sequence_if_unreferred(CwSettings& settings, int n) {
  // Any n outside 0..KEY_SEQUENCE_COUNT-1 is ignored.
  if (n < 0 || n >= KEY_SEQUENCE_COUNT || is_key_sequence_referred_to(settings, n)) return;
  for (le_u16& key : settings.key_sequences[n]) key = KEY_NONE;
}

void normalise_cw_table(CwSettings& settings) {
  // Clearing comes before the markers and the user characters. A user character whose code lies in
  // the table therefore keeps its key there, while codes that in_cw_table rejects stay only in the
  // user list.
  for (const std::uint8_t index : CLEARED) settings.cw_table[index] = 0;
  settings.cw_table[SIX_DOTS_INDEX] = CW_ERROR_BUNCH_OF_DITS;
  settings.cw_table[DOTS_DASH_DOT_INDEX] = CW_ERROR_DOTS_DASH_DOT;
  for (const UserCwChar& user : settings.user_cw_chars) {
    const MorseCode code = user.code;
    // A zero code ends the user list, and later entries are not read.
    if (code == 0) break;
    if (in_cw_table(code)) settings.cw_table[cw_table_index(code)] = user.key;
  }
}

}  // namespace keytune
