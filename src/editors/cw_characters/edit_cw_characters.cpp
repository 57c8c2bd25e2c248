#include "editors/cw_characters/edit_cw_characters.h"

#include <cstring>
#include <iterator>
#include <string_view>

#include "config/morse_code.h"
#include "editors/cw_characters/capture_cw_key.h"
#include "editors/cw_characters/cw_table_select.h"
#include "editors/cw_characters/cw_table_view.h"
#include "editors/cw_characters/user_cw_chars.h"
#include "editors/editors_state.h"
#include "tui/colour_scheme.h"
#include "tui/input_box.h"
#include "tui/message_box.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace keytune {
namespace {

// The table's window covers the whole screen.
constexpr std::int16_t WINDOW_X = 0;
constexpr std::int16_t WINDOW_Y = 0;
constexpr std::int16_t WINDOW_WIDTH = 78;
constexpr std::int16_t WINDOW_HEIGHT = 23;
constexpr std::uint16_t CODE_FIELD = 15;

enum class Outcome { GO_ON, LEAVE, ACCEPT };

Outcome leave(CwPosition&, const CwSettings& region) {
  if (cw_settings_changed(editors_state.cw_editor.working_copy, region) == 0) return Outcome::LEAVE;
  const std::uint16_t answer =
      confirm_box(CONFIRM_ESC_ALLOWED | CONFIRM_DEFAULT_NO, "Confirm", "Lose all changes? [y/N]");
  return answer == CONFIRM_YES ? Outcome::LEAVE : Outcome::GO_ON;
}

// Other entries may refer to the key sequence that was edited, and show
// its new keys too.
Outcome edit_entry(CwPosition& selection, const CwSettings&) {
  le_u16* value =
      cw_grid_value(editors_state.cw_editor.grid[selection.g][selection.r], editors_state.cw_editor.working_copy);
  if (value == nullptr) return Outcome::GO_ON;
  const std::uint16_t before = *value;
  if (capture_cw_key(*value) != CW_KEY_STORED) return Outcome::GO_ON;
  cw_table_draw(is_key_sequence_ref(before) || is_key_sequence_ref(*value) ? CW_DRAW_ALL : selection);
  return Outcome::GO_ON;
}

Outcome delete_entry(CwPosition& selection, const CwSettings&) {
  delete_user_cw_char(editors_state.cw_editor.working_copy, selection.r - USER_LIST_FIRST_ROW);
  cw_table_draw(CW_DRAW_USER_LIST);
  return Outcome::GO_ON;
}

// A new character's key starts as "NONE" rather than whatever the free
// place held, and a cancelled key capture leaves that place as it was.
Outcome add_entry(CwPosition&, const CwSettings&) {
  const int place = user_cw_char_count(editors_state.cw_editor.working_copy);
  if (place == USER_CW_CHAR_COUNT) {
    error_box("Only 16 user-defined CW-characters allowed!");
    return Outcome::GO_ON;
  }
  const char* entered = input_box(nullptr, nullptr, "Enter the CW-character:", CODE_FIELD);
  if (entered == nullptr || entered[0] == '\0') return Outcome::GO_ON;
  const std::string_view text = entered;
  if (const char* refusal = user_cw_char_refusal(text)) {
    error_box("%s", refusal);
    return Outcome::GO_ON;
  }
  UserCwChar& user = editors_state.cw_editor.working_copy.user_cw_chars[place];
  const UserCwChar free_place = user;
  user.code = text_to_morse(text);
  user.key = KEY_NONE;
  if (capture_cw_key(user.key) != CW_KEY_STORED) {
    user = free_place;
    return Outcome::GO_ON;
  }
  cw_table_draw(is_key_sequence_ref(user.key) ? CW_DRAW_ALL : CW_DRAW_USER_LIST);
  return Outcome::GO_ON;
}

Outcome accept(CwPosition&, const CwSettings&) { return Outcome::ACCEPT; }

using ActionHandler = Outcome (*)(CwPosition& selection, const CwSettings& region);

// Indexed by CwAction.
constexpr ActionHandler ACTIONS[] = {leave, edit_entry, delete_entry, add_entry, accept};
static_assert(std::size(ACTIONS) == CW_ACCEPT + 1);

}  // namespace

std::uint16_t edit_cw_characters(CwSettings& region) {
  editors_state.cw_editor.grid = CW_GRID;
  editors_state.cw_editor.working_copy = region;
  window_open(WINDOW_X, WINDOW_Y, WINDOW_WIDTH, WINDOW_HEIGHT, "CW-character settings", WindowStyle::NORMAL);
  set_print_colour(colour(COLOUR_SCREEN));
  cw_table_draw(CW_DRAW_ALL);

  CwPosition selection{0, 0};
  Outcome outcome = Outcome::GO_ON;
  while (outcome == Outcome::GO_ON) outcome = ACTIONS[cw_table_select(selection)](selection, region);

  if (outcome == Outcome::ACCEPT) region = editors_state.cw_editor.working_copy;
  window_close();
  return outcome == Outcome::ACCEPT ? CW_SETTINGS_ACCEPTED : CW_SETTINGS_LEFT;
}

std::uint16_t cw_settings_changed(const CwSettings& a, const CwSettings& b) {
  return std::memcmp(&a, &b, sizeof(CwSettings)) != 0 ? 1 : 0;
}

}  // namespace keytune
