#include "editors/global_options/global_options_editor.h"

#include <cstring>

#include "config/file_store.h"
#include "editors/editors_state.h"
#include "editors/global_options/option_lines.h"
#include "editors/global_options/row_actions.h"
#include "tui/menu.h"
#include "tui/message_box.h"
#include "tui/screen.h"
#include "tui/title.h"

namespace keytune {
namespace {

constexpr std::uint16_t BAR_WIDTH = 61;

GlobalOptionsEditorState& state() { return editors_state.global_options_editor; }

void draw_screen() {
  const bool program_specific = state().program_specific != 0;
  show_title(program_specific ? SCREEN_PROGRAM_GLOBAL_OPTIONS : SCREEN_GLOBAL_OPTIONS);
  set_print_colour(colour(COLOUR_HEADING));
  if (program_specific) {
    screen_print(16, 5, "Program specific 'global options' (stored in %s):", state().file_name.data());
  } else {
    screen_print(16, 5, "The global options (stored in %s):", GLOBAL_OPTIONS_FILE);
  }
  format_global_options(-1, state().program_specific);
  menu_setup(program_specific ? SCREEN_PROGRAM_GLOBAL_OPTIONS : SCREEN_GLOBAL_OPTIONS, GLOBAL_OPTION_ROWS, BAR_WIDTH);
}

void redraw_row(int row) {
  format_global_options(row, state().program_specific);
  menu_draw(static_cast<std::int16_t>(row));
}

enum class Leaving { STAY, UNCHANGED_OR_DECLINED, SAVE };

Leaving leave() {
  if (state().program_specific != 0) {
    editors_state.global_options_buffer = state().working_copy;
    return Leaving::SAVE;
  }
  if (global_options_changed(state().working_copy, state().unchanged) == 0) return Leaving::UNCHANGED_OR_DECLINED;
  const std::uint16_t answer = confirm_box(CONFIRM_ESC_ALLOWED | CONFIRM_DEFAULT_YES, "Confirm",
                                           "Save changes in file %s? [Y/n] ", GLOBAL_OPTIONS_FILE);
  if (answer == CONFIRM_CANCELLED) return Leaving::STAY;
  editors_state.global_options_buffer = state().working_copy;
  return answer == CONFIRM_YES ? Leaving::SAVE : Leaving::UNCHANGED_OR_DECLINED;
}

int run_editor() {
  draw_screen();
  for (;;) {
    const std::int16_t choice = menu_run();
    if (choice == MENU_ESCAPE) {
      const Leaving leaving = leave();
      if (leaving == Leaving::SAVE) return 1;
      if (leaving == Leaving::UNCHANGED_OR_DECLINED) return 0;
    } else if (choice == MENU_SCHEME_SWITCHED) {
      draw_screen();
    } else if (choice >= 0 && choice < GLOBAL_OPTION_ROWS) {
      switch (GLOBAL_OPTION_ROW_ACTIONS[choice].enter(state().working_copy)) {
        case ActionResult::NOTHING: break;
        case ActionResult::LINE_CHANGED: redraw_row(choice); break;
        case ActionResult::SCREEN_CHANGED: draw_screen(); break;
      }
    } else if (choice >= MENU_SPACE && choice < MENU_SPACE + GLOBAL_OPTION_ROWS && state().program_specific != 0) {
      const int row = choice - MENU_SPACE;
      GLOBAL_OPTION_ROW_ACTIONS[row].reset(state().working_copy);
      redraw_row(row);
    }
  }
}

}  // namespace

int edit_global_options(int program_specific, const char* file_name) {
  state().working_copy = editors_state.global_options_buffer;
  state().unchanged = editors_state.global_options_buffer;
  state().program_specific = program_specific;
  state().file_name.fill('\0');
  if (program_specific != 0 && file_name != nullptr) {
    std::strncpy(state().file_name.data(), file_name, state().file_name.size() - 1);
  }
  return run_editor();
}

int resume_global_options(const GlobalOptions& saved) {
  state().working_copy = editors_state.global_options_buffer;
  state().unchanged = saved;
  state().program_specific = 0;
  state().file_name.fill('\0');
  return run_editor();
}

}  // namespace keytune
