/*
 * Runs the global options list screen for one record. edit_global_options or resume_global_options
 * fill the editor's state (working copy, comparison copy, mode, file name) from
 * editors_state.global_options_buffer. run_editor then hands a GlobalOptionsScreen to
 * run_list_screen, which calls its draw, Enter, Space, leave and help hooks with the row under the
 * bar. Every row action changes only the working copy; leaving is the one place it is copied back
 * to the buffer, and save_ records whether the caller should write it.
 */
#include "editors/global_options/global_options_editor.h"

#include <string>

#include "config/file_store.h"
#include "editors/editors_state.h"
#include "editors/global_options/option_help.h"
#include "editors/global_options/option_list.h"
#include "editors/global_options/row_actions.h"
#include "tui/colour_scheme.h"
#include "tui/list_screen.h"
#include "tui/menu.h"
#include "tui/message_box.h"
#include "tui/screen.h"
#include "tui/title.h"

namespace keytune {
namespace {

constexpr std::uint16_t BAR_WIDTH = 61;

GlobalOptionsEditorState& state() { return editors_state.global_options_editor; }

class GlobalOptionsScreen : public ListScreen {
 public:
  void draw() override {
    const ScreenKind kind = program_specific() ? SCREEN_PROGRAM_GLOBAL_OPTIONS : SCREEN_GLOBAL_OPTIONS;
    show_title(kind);
    set_print_colour(colour(COLOUR_HEADING));
    if (program_specific()) {
      screen_print(16, 5, "Program specific 'global options' (stored in " + state().file_name + "):");
    } else {
      screen_print(16, 5, std::string("The global options (stored in ") + GLOBAL_OPTIONS_FILE + "):");
    }
    // Row -1 rebuilds every line before menu_setup takes the 20 rows; draw_line rebuilds just one.
    format_global_options(-1, state().mode);
    menu_setup(kind, GLOBAL_OPTION_ROWS, BAR_WIDTH);
  }

  void draw_line(int row) override {
    format_global_options(row, state().mode);
    menu_draw(row);
  }

  ListStep enter(int row) override {
    if (row < 0 || row >= GLOBAL_OPTION_ROWS) return ListStep::NOTHING_CHANGED;
    // The row indexes GLOBAL_OPTION_ROW_ACTIONS, which is in the same order as the lines and the
    // help texts.
    return GLOBAL_OPTION_ROW_ACTIONS[row].enter(state().working_copy);
  }

  // Only a contest program's options have a DEFAULT to go back to.
  ListStep space(int row) override {
    if (!program_specific() || row < 0 || row >= GLOBAL_OPTION_ROWS) return ListStep::NOTHING_CHANGED;
    GLOBAL_OPTION_ROW_ACTIONS[row].reset(state().working_copy);
    return ListStep::LINE_CHANGED;
  }

  // A contest program's options go back to its editor, which asks about
  // saving; USERCFG.TGM's are asked about here, unless nothing changed.
  ListStep leave() override {
    if (program_specific()) {
      editors_state.global_options_buffer = state().working_copy;
      save_ = true;
      return ListStep::LEAVE;
    }
    // In global mode, nothing changed means leaving with save_ false and the buffer as it was.
    if (!global_options_changed(state().working_copy, state().unchanged)) return ListStep::LEAVE;
    const Answer answer = confirm_box(DefaultAnswer::YES, EscKey::CANCELS, "Confirm",
                                      std::string("Save changes in file ") + GLOBAL_OPTIONS_FILE + "? [Y/n] ");
    // Cancelling returns without LEAVE, and the buffer and save_ stay untouched.
    if (answer == Answer::CANCELLED) return ListStep::NOTHING_CHANGED;
    editors_state.global_options_buffer = state().working_copy;
    // Both Yes and No hand the working copy back, so after No the buffer holds the declined
    // changes, as the header states.
    save_ = answer == Answer::YES;
    return ListStep::LEAVE;
  }

  std::string help(int row) const override { return global_option_help(row, program_specific()); }

  bool save() const { return save_; }

 private:
  static bool program_specific() { return state().mode == OptionsMode::PROGRAM_SPECIFIC; }

  bool save_ = false;
};

bool run_editor() {
  GlobalOptionsScreen screen;
  run_list_screen(screen);
  return screen.save();
}

}  // namespace

bool edit_global_options(OptionsMode mode, std::string_view file_name) {
  state().working_copy = editors_state.global_options_buffer;
  state().unchanged = editors_state.global_options_buffer;
  state().mode = mode;
  state().file_name = mode == OptionsMode::PROGRAM_SPECIFIC ? std::string(file_name) : std::string();
  return run_editor();
}

bool resume_global_options(const GlobalOptions& saved) {
  state().working_copy = editors_state.global_options_buffer;
  state().unchanged = saved;
  state().mode = OptionsMode::GLOBAL;
  state().file_name.clear();
  return run_editor();
}

}  // namespace keytune
