#include "app/start_up_check.h"

#include <string>

#include "config/contest_program.h"
#include "config/file_store.h"
#include "config/record_image.h"
#include "keys/key_code.h"
#include "platform/dos_files.h"
#include "platform/process.h"
#include "tui/beep.h"
#include "tui/read_key.h"
#include "tui/screen.h"
#include "tui/tui_state.h"

namespace keytune {
namespace {

constexpr const char* CONTEST_PROGRAM_FILE = "CT.TGM";

struct CheckState {
  bool wait = false;
  bool fatal = false;
};

// One keystroke, an extended key read whole; the cursor waits where the
// text ended.
KeyCode read_one_key() {
  cursor_to(tui_state.screen.print_column, tui_state.screen.print_row);
  return read_key();
}

// A failed write of the defaults ends the check.
void report_write(WriteResult result, const char* file_name, CheckState& state) {
  switch (result) {
    case WriteResult::written: return;
    case WriteResult::cannot_create:
      beep(3);
      screen_print(KEEP, KEEP, "Error creating file " + std::string(file_name) + "! Program terminating.\n");
      break;
    case WriteResult::cannot_write:
      beep(3);
      screen_print(KEEP, KEEP, "Error writing file " + std::string(file_name) + "! Program terminating.\n");
      break;
  }
  state.fatal = true;
}

// The defaults are written exactly as built in, here and on recreating; the
// CW table preparation is only for records saved from the editors. A file
// believed missing is only created, never replaced: if it exists after all,
// the creation fails.
template <typename Record>
void create_missing_file(const char* file_name, const Record& defaults, CheckState& state) {
  report_write(create_file(file_name, image_bytes(defaults)), file_name, state);
}

// The question offers only N for no; Esc and Ctrl-C decline as well, since
// nobody presses them to agree to an overwrite.
bool declines(KeyCode answer) { return answer == 'N' || answer == 'n' || answer == KEY_ESC || answer == KEY_CTRL_C; }

void end_program(int exit_code) {
  clear_to_plain_screen();
  process_exit(exit_code);
}

void check_global_options_file(CheckState& state, FolderIndex& folder) {
  GlobalOptions probe;
  switch (read_file_prefix(GLOBAL_OPTIONS_FILE, image_bytes(probe), folder)) {
    case ReadResult::read: return;
    case ReadResult::no_file:
      beep(1);
      screen_print(
          KEEP, KEEP,
          std::string("\nFile ") + GLOBAL_OPTIONS_FILE + " was not found! Creating one with the default values.\n");
      state.wait = true;
      create_missing_file(GLOBAL_OPTIONS_FILE, DEFAULT_GLOBAL_OPTIONS, state);
      return;
    case ReadResult::unreadable:
      // The user's file, only not for this user: it is neither replaced nor
      // offered for replacing.
      state.wait = true;
      beep(1);
      screen_print(KEEP, KEEP, std::string("\nError reading file ") + GLOBAL_OPTIONS_FILE + "!\n");
      screen_print(KEEP, KEEP, "\nProgram terminating.\n");
      state.fatal = true;
      return;
    case ReadResult::too_short: {
      state.wait = true;
      beep(1);
      screen_print(KEEP, KEEP, std::string("\nError reading file ") + GLOBAL_OPTIONS_FILE + "!\n");
      screen_print(KEEP, KEEP, "Do you want to recreate the file using the default values? [Y/n] ");
      const KeyCode answer = read_one_key();
      // Control and extended keys are answers too, but have nothing to echo.
      if (answer >= KEY_SPACE && answer <= 0xFF) screen_print(KEEP, KEEP, std::string(1, static_cast<char>(answer)));
      if (declines(answer)) {
        screen_print(KEEP, KEEP, "\nProgram terminating.\n");
        state.fatal = true;
        return;
      }
      report_write(replace_file(GLOBAL_OPTIONS_FILE, image_bytes(DEFAULT_GLOBAL_OPTIONS)), GLOBAL_OPTIONS_FILE, state);
      return;
    }
  }
}

bool contest_program_file_exists(FolderIndex& folder) {
  for (const std::string& name : find_files("*.TGM", folder)) {
    if (!is_global_options_file(name)) return true;
  }
  return false;
}

void press_any_key() {
  screen_print(KEEP, KEEP, "\nPress any key to continue");
  read_one_key();
}

}  // namespace

void check_files() {
  CheckState state;
  screen_print(0, 0, std::string("Checking for files ") + GLOBAL_OPTIONS_FILE + " and *.TGM\n");

  // The folder is read at most once for both files. A USERCFG.TGM made
  // here is missing from it, which the search for the other files skips
  // anyway.
  FolderIndex folder;
  check_global_options_file(state, folder);
  if (state.fatal) {
    press_any_key();
    end_program(EXIT_USERCFG_FAILED);
  }

  if (!contest_program_file_exists(folder)) {
    state.wait = true;
    beep(1);
    screen_print(KEEP, KEEP,
                 std::string("\nNo contest-program configuration files (*.TGM) found! Creating ") +
                     CONTEST_PROGRAM_FILE + " with the\n");
    screen_print(KEEP, KEEP, "default values for CT 8.19\n");
    // Also when the search could not list the folder: the creation then
    // fails, since a contest-program file may be there unseen.
    create_missing_file(CONTEST_PROGRAM_FILE, DEFAULT_CONTEST_PROGRAM, state);
  }

  if (state.wait) press_any_key();
  if (state.fatal) end_program(EXIT_CT_FAILED);
}

}  // namespace keytune
