#include "editors/cw_characters/user_cw_chars.h"

#include "config/cw_table.h"
#include "config/morse_code.h"

namespace keytune {
namespace {

// Four elements or fewer are all normal characters.
constexpr std::size_t LONGEST_SHORT_CODE = 4;
// Seven dots or more are the 'bunch of dits' error, not a character.
constexpr std::size_t LONGEST_DOTS_ONLY = 6;

}  // namespace

const char* user_cw_char_refusal(std::string_view text) {
  if (text.find_first_not_of("-.") != std::string_view::npos) {
    return "The CW-character may only contain dashes ('-')\n and dots ('.')!";
  }
  if (text.find('-') == std::string_view::npos && text.size() > LONGEST_DOTS_ONLY) {
    return "The entered CW-character is all dits; you\n can't edit an error character!";
  }
  if (text.size() <= LONGEST_SHORT_CODE || is_normal_cw_code(text_to_morse(text))) {
    return "The entered CW-character is of 'normal'-type\n and can be edited directly.";
  }
  return nullptr;
}

void delete_user_cw_char(CwSettings& settings, int k) {
  const int count = user_cw_char_count(settings);
  if (k < 0 || k >= count) return;
  for (int place = k; place + 1 < count; ++place) settings.user_cw_chars[place] = settings.user_cw_chars[place + 1];
  settings.user_cw_chars[count - 1].code = 0;
}

}  // namespace keytune
