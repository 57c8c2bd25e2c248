#include "editors/contest_program/contest_program_editor.h"

#include <cstdio>
#include <cstring>

#include "config/file_store.h"
#include "editors/contest_program/item_actions.h"
#include "editors/contest_program/option_lines.h"
#include "editors/editors_state.h"
#include "editors/global_options/global_options_editor.h"
#include "editors/text_entry.h"
#include "tui/input_box.h"
#include "tui/menu.h"
#include "tui/message_box.h"
#include "tui/screen.h"
#include "tui/title.h"

namespace keytune {
namespace {

constexpr std::uint16_t BAR_WIDTH = 61;
constexpr std::uint16_t TYPED_NAME_WIDTH = 31;

ContestProgramConfig& working() { return editors_state.contest_program_editor.working_copy; }

bool is_new(const FileNameSlot& slot) { return slot[0] == '\0'; }

// The record as it comes from the file, or the built-in one without a name;
// false when the file cannot be read.
bool open_record(const FileNameSlot& slot) {
  if (is_new(slot)) {
    editors_state.contest_program_as_read = DEFAULT_CONTEST_PROGRAM;
    editors_state.contest_program_as_read.program_name[0] = '\0';
  } else if (load_contest_program(slot.data(), editors_state.contest_program_as_read) != 0) {
    return false;
  }
  working() = editors_state.contest_program_as_read;
  // DEFAULT CW settings are a copy of the global ones, taken afresh; only
  // the working copy changes, so a stale copy in the file asks to be saved.
  if (working().program_options.cw_settings.cw_settings_default != 0 &&
      load_global_options(editors_state.global_options_buffer) == 0) {
    working().program_options.cw_settings = editors_state.global_options_buffer.cw_settings;
    working().program_options.cw_settings.cw_settings_default = 1;
  }
  return true;
}

void draw_screen(const FileNameSlot& slot) {
  show_title(SCREEN_PROGRAM_OPTIONS);
  set_print_colour(colour(COLOUR_HEADING));
  screen_print(16, 5, "The contest-program specific options");
  if (is_new(slot)) {
    screen_print(KEEP, KEEP, " (NEW TGM-FILE)");
  } else {
    screen_print(KEEP, KEEP, " (stored in %s):", slot.data());
  }
  format_contest_options(-1);
  menu_setup(SCREEN_PROGRAM_OPTIONS, CONTEST_OPTION_ITEMS, BAR_WIDTH);
}

void edit_program_options(const FileNameSlot& slot) {
  editors_state.global_options_buffer = working().program_options;
  if (edit_global_options(1, slot.data()) != 0) working().program_options = editors_state.global_options_buffer;
}

// Asks for the name of a new program's file until one can be used; true
// when the editor returns to the list (saved, or not to overwrite a file),
// false to go back to the menu.
bool save_as_new_file(FileNameSlot& slot) {
  for (;;) {
    const char* typed = input_box(nullptr, nullptr, "Enter filename:", TYPED_NAME_WIDTH);
    if (typed == nullptr) return false;
    if (typed[0] == '\0') continue;
    char name[TYPED_FILE_NAME_SIZE] = {};
    std::strncpy(name, typed, sizeof name - 1);
    upper_case_letters(name);
    make_tgm_file_name(name);
    // A name the list would not show could be hidden, lie outside the
    // folder, or not be a file name at all.
    if (!is_listable_file_name(name)) {
      error_box("Error creating file %s!", name);
      continue;
    }
    switch (confirm_overwrite(name)) {
      case 0:
        // A failed save keeps the record new, to be saved under another name.
        if (save_contest_program(name, working()) != 0) return false;
        std::snprintf(slot.data(), slot.size(), "%s", name);
        return true;
      case 1: return true;
      default: return false;
    }
  }
}

// The leaving steps; true when the editor returns to the list.
bool leave(FileNameSlot& slot) {
  if (!is_new(slot) && contest_record_changed(working(), editors_state.contest_program_as_read) == 0) return true;
  const std::uint16_t answer = is_new(slot) ? confirm_box(CONFIRM_ESC_ALLOWED | CONFIRM_DEFAULT_YES, "Confirm",
                                                          "Save changes in a new TGM-file? [Y/n] ")
                                            : confirm_box(CONFIRM_ESC_ALLOWED | CONFIRM_DEFAULT_YES, "Confirm",
                                                          "Save changes in file %s? [Y/n] ", slot.data());
  if (answer == CONFIRM_NO) return true;
  if (answer == CONFIRM_CANCELLED) return false;
  // A failed save keeps the edits, so that they can be saved again.
  if (!is_new(slot)) return save_contest_program(slot.data(), working()) == 0;
  return save_as_new_file(slot);
}

}  // namespace

void edit_contest_program(FileNameSlot& slot) {
  if (!open_record(slot)) return;
  draw_screen(slot);
  for (;;) {
    const std::int16_t choice = menu_run();
    if (choice == MENU_ESCAPE) {
      if (leave(slot)) return;
    } else if (choice == MENU_SCHEME_SWITCHED) {
      draw_screen(slot);
    } else if (choice == PROGRAM_OPTIONS_ITEM) {
      edit_program_options(slot);
      draw_screen(slot);
    } else if (choice >= 0 && choice < EDITED_ITEMS) {
      switch (CONTEST_ITEM_ACTIONS[choice](working())) {
        case ActionResult::NOTHING: break;
        case ActionResult::LINE_CHANGED:
          format_contest_options(choice);
          menu_draw(choice);
          break;
        case ActionResult::SCREEN_CHANGED: draw_screen(slot); break;
      }
    }
  }
}

}  // namespace keytune
