#include "app/program_state.h"

#include "editors/contest_program/contest_program_state.h"
#include "editors/cw_characters/cw_editor_state.h"
#include "editors/global_options/global_options_state.h"
#include "editors/record_buffers.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "platform/text_memory.h"
#include "tui/line_edit.h"
#include "tui/menu.h"
#include "tui/option_row.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace keytune {

void reset_program_state() {
  text_memory().fill(0);
  console_reset();
  keyboard_reset();
  screen_state = ScreenState{};
  set_display(Display::COLOUR);
  menu_state = MenuState{};
  menu_items.clear();
  window_stack = WindowStack{};
  line_edit_state = LineEditState{};
  option_row_state = OptionRowState{};
  reset_record_buffers();
  global_options_editor = GlobalOptionsEditorState{};
  contest_program_editor = ContestProgramEditorState{};
  contest_program_selection = ContestProgramSelectionState{};
  cw_editor = CwEditorState{};
  file_faults = FileFaults{};
}

}  // namespace keytune
