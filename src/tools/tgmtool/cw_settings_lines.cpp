/*
 * Builds the show lines for CW settings. It walks the table columns, turning each text into its
 * Morse code and then its table index. It then adds each user-defined character in use and each
 * non-empty key sequence. Every value is rendered by cw_key_text as whole text.
 */
#include "tools/tgmtool/cw_settings_lines.h"

#include <string>

#include "config/cw_key_text.h"
#include "config/cw_table.h"
#include "config/morse_code.h"

namespace keytune::tgmtool {
namespace {

std::string key_text(const CwSettings& settings, std::uint16_t value) {
  return cw_key_text(settings, value, CW_KEY_TEXT_WHOLE);
}

std::string table_code(int index) { return morse_to_text(cw_table_code(index)); }

}  // namespace

void add_cw_settings_lines(const CwSettings& settings, std::vector<std::string>& lines) {
  for (const auto column : CW_TABLE_COLUMNS) {
    for (const std::string_view text : column) {
      const int index = cw_table_index(text_to_morse(text));
      lines.push_back("CW-character " + table_code(index) + " = " + key_text(settings, settings.cw_table[index]));
    }
  }
  for (int k = 0; k < user_cw_char_count(settings); ++k) {
    const UserCwChar& user = settings.user_cw_chars[k];
    lines.push_back("User-defined CW-character #" + std::to_string(k + 1) + " = " + morse_to_text(user.code) + " = " +
                    key_text(settings, user.key));
  }
  for (int n = 0; n < KEY_SEQUENCE_COUNT; ++n) {
    // A sequence whose first key is KEY_NONE is empty and gets no line. A used one is shown
    // through its reference value KEY_SEQ_REF + n, the same value a table entry holds to point at
    // it.
    if (settings.key_sequences[n][0] == KEY_NONE) continue;
    lines.push_back("Key sequence #" + std::to_string(n + 1) + " = " +
                    key_text(settings, static_cast<std::uint16_t>(KEY_SEQ_REF + n)));
  }
}

}  // namespace keytune::tgmtool
