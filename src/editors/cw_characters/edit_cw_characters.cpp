/*
 * Runs the CW-character editor. It copies the settings into the editor's working copy, draws the
 * table in a full-screen window, then loops: it takes an action from cw_table_select and carries
 * it out until the user leaves or accepts. Every change goes to the working copy; region is
 * written back only on F10, and leaving with changes asks first. A value that stops referring to a
 * key sequence frees that sequence once nothing else refers to it. Changes that touch a sequence
 * redraw the whole table.
 */
#include "editors/cw_characters/edit_cw_characters.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "config/cw_table.h"
#include "config/morse_code.h"
#include "config/record_image.h"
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

// Compares the working copy with the settings as they were on entry. Esc in the confirm box, like
// No, keeps the editor open.
Outcome leave(CwPosition&, const CwSettings& region) {
  if (!cw_settings_changed(editors_state.cw_editor.working_copy, region)) return Outcome::LEAVE;
  const Answer answer = confirm_box(DefaultAnswer::NO, EscKey::CANCELS, "Confirm", "Lose all changes? [y/N]");
  return answer == Answer::YES ? Outcome::LEAVE : Outcome::GO_ON;
}

// The sequence a value referred to, once nothing refers to it any more.
void free_sequence_left_behind(std::uint16_t value) {
  if (!is_key_sequence_ref(value)) return;
  // The value minus KEY_SEQ_REF is the sequence number. For example, KEY_SEQ_REF + 2 frees
  // sequence 2 if no entry refers to it.
  free_key_sequence_if_unreferred(editors_state.cw_editor.working_copy, value - KEY_SEQ_REF);
}

// Other entries may refer to the key sequence that was edited, and show
// its new keys too.
Outcome edit_entry(CwPosition& selection, const CwSettings&) {
  le_u16* value =
      cw_grid_value(editors_state.cw_editor.grid[selection.g][selection.r], editors_state.cw_editor.working_copy);
  if (value == nullptr) return Outcome::GO_ON;
  const std::uint16_t before = *value;
  const std::optional<std::uint16_t> captured = capture_cw_key(before);
  if (!captured) return Outcome::GO_ON;
  *value = *captured;
  // Freed only after the new value is stored, so a sequence that the new value still refers to is
  // kept.
  free_sequence_left_behind(before);
  cw_table_draw(is_key_sequence_ref(before) || is_key_sequence_ref(*captured) ? CW_DRAW_ALL : selection);
  return Outcome::GO_ON;
}

Outcome delete_entry(CwPosition& selection, const CwSettings&) {
  CwSettings& settings = editors_state.cw_editor.working_copy;
  // The grid row gives the index in user_cw_chars: row 8 is character 2.
  const int k = selection.r - USER_LIST_FIRST_ROW;
  // The key is read before the deletion so that its sequence can be freed afterwards.
  const std::uint16_t key = settings.user_cw_chars[k].key;
  delete_user_cw_char(settings, k);
  free_sequence_left_behind(key);
  // Redrawing the list also rebuilds its grid places and user_list_rows for the shorter list.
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
  const std::optional<std::string> entered = input_box({}, nullptr, "Enter the CW-character:", CODE_FIELD);
  // Esc and an empty entry both leave everything unchanged.
  if (!entered || entered->empty()) return Outcome::GO_ON;
  const std::string_view text = *entered;
  if (const char* refusal = user_cw_char_refusal(text)) {
    error_box(refusal);
    return Outcome::GO_ON;
  }
  UserCwChar& user = editors_state.cw_editor.working_copy.user_cw_chars[place];
  const UserCwChar free_place = user;
  user.code = text_to_morse(text);
  user.key = KEY_NONE;
  const std::optional<std::uint16_t> captured = capture_cw_key(KEY_NONE);
  if (!captured) {
    user = free_place;
    return Outcome::GO_ON;
  }
  user.key = *captured;
  // A reference to a sequence redraws the whole table; otherwise only the list is redrawn, which
  // also adds the new character's grid place and row.
  cw_table_draw(is_key_sequence_ref(user.key) ? CW_DRAW_ALL : CW_DRAW_USER_LIST);
  return Outcome::GO_ON;
}

// What the user asked for in the table, done.
Outcome act(CwAction action, CwPosition& selection, const CwSettings& region) {
  switch (action) {
    case CwAction::LEAVE: return leave(selection, region);
    case CwAction::EDIT: return edit_entry(selection, region);
    case CwAction::DELETE: return delete_entry(selection, region);
    case CwAction::ADD: return add_entry(selection, region);
    case CwAction::ACCEPT: return Outcome::ACCEPT;
  }
  return Outcome::GO_ON;
}

}  // namespace

bool edit_cw_characters(CwSettings& region) {
  // The grid starts from CW_GRID on each run, so list places from an earlier run are dropped
  // before the list is drawn.
  editors_state.cw_editor.grid = CW_GRID;
  editors_state.cw_editor.working_copy = region;
  window_open(WINDOW_X, WINDOW_Y, WINDOW_WIDTH, WINDOW_HEIGHT, "CW-character settings", WindowStyle::NORMAL);
  set_print_colour(colour(COLOUR_SCREEN));
  cw_table_draw(CW_DRAW_ALL);

  // The bar starts on the first entry of column 0.
  CwPosition selection{0, 0};
  Outcome outcome = Outcome::GO_ON;
  while (outcome == Outcome::GO_ON) outcome = act(cw_table_select(selection), selection, region);

  // Only F10 copies the working copy back. Leaving returns false and leaves region as it was
  // given.
  if (outcome == Outcome::ACCEPT) region = editors_state.cw_editor.working_copy;
  window_close();
  return outcome == Outcome::ACCEPT;
}

// leave uses this to decide whether to ask before changes are lost.
bool cw_settings_changed(const CwSettings& a, const CwSettings& b) { return images_differ(a, b); }

}  // namespace keytune
