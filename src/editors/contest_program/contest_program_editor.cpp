#include "editors/contest_program/contest_program_editor.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "config/file_store.h"
#include "config/record_image.h"
#include "editors/contest_program/item_actions.h"
#include "editors/contest_program/option_help.h"
#include "editors/contest_program/option_list.h"
#include "editors/editors_state.h"
#include "editors/global_options/global_options_editor.h"
#include "editors/record_files.h"
#include "editors/text_entry.h"
#include "tui/colour_scheme.h"
#include "tui/input_box.h"
#include "tui/list_screen.h"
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
  ContestProgramConfig& as_read = editors_state.contest_program_as_read;
  if (is_new(slot)) {
    as_read = DEFAULT_CONTEST_PROGRAM;
    as_read.program_name[0] = '\0';
  } else if (!load_contest_program(slot.data(), as_read)) {
    return false;
  }
  editors_state.contest_program_editor.stamp_as_read = is_new(slot) ? std::nullopt : file_stamp(slot.data());
  working() = as_read;
  // DEFAULT CW settings are a copy of the global ones, taken afresh into
  // the working copy; the file's copy is refreshed by the next save.
  GlobalOptions& global = editors_state.global_options_buffer;
  if (working().program_options.cw_settings.cw_settings_default != 0 && load_global_options(global)) {
    working().program_options.cw_settings = global.cw_settings;
    working().program_options.cw_settings.cw_settings_default = 1;
  }
  return true;
}

// Whether the user changed the record. While its CW settings are DEFAULT
// they are only a copy of USERCFG.TGM's, taken afresh at opening, which
// Tonegram does not use: a difference there alone is no change of the
// user's. Saving for another reason still writes the fresh copy.
bool changed_by_the_user(const ContestProgramConfig& working_copy, const ContestProgramConfig& as_read) {
  const CwSettings& now = working_copy.program_options.cw_settings;
  const CwSettings& before = as_read.program_options.cw_settings;
  if (now.cw_settings_default == 0 || before.cw_settings_default == 0) {
    return contest_record_changed(working_copy, as_read);
  }
  ContestProgramConfig without_copy = working_copy;
  without_copy.program_options.cw_settings = before;
  return contest_record_changed(without_copy, as_read);
}

void edit_program_options(const FileNameSlot& slot) {
  editors_state.global_options_buffer = working().program_options;
  if (edit_global_options(OptionsMode::PROGRAM_SPECIFIC, slot.data())) {
    working().program_options = editors_state.global_options_buffer;
  }
}

// Asks for the name of a new program's file until one can be used; true
// when the editor returns to the list (saved, or not to overwrite a file),
// false to go back to the menu.
bool save_as_new_file(FileNameSlot& slot) {
  for (;;) {
    std::optional<std::string> typed = input_box({}, nullptr, "Enter filename:", TYPED_NAME_WIDTH);
    if (!typed) return false;
    if (typed->empty()) continue;
    upper_case_letters(*typed);
    char name[TYPED_FILE_NAME_SIZE] = {};
    typed->copy(name, sizeof name - 1);
    make_tgm_file_name(name);
    if (is_global_options_file(name)) {
      error_box(std::string(name) + " is the global options file!");
      continue;
    }
    // A name the list would not show could be hidden, lie outside the
    // folder, or not be a file name at all.
    if (!is_listable_file_name(name)) {
      error_box("Error creating file " + std::string(name) + "!");
      continue;
    }
    switch (confirm_overwrite(name)) {
      case Answer::YES:
        // A failed save keeps the record new, to be saved under another name.
        if (!save_contest_program(name, working())) return false;
        std::snprintf(slot.data(), slot.size(), "%s", name);
        return true;
      case Answer::NO: return true;
      case Answer::CANCELLED: return false;
    }
  }
}

class ContestProgramScreen : public ListScreen {
 public:
  explicit ContestProgramScreen(FileNameSlot& slot) : slot_(slot) {}

  void draw() override {
    show_title(SCREEN_PROGRAM_OPTIONS);
    set_print_colour(colour(COLOUR_HEADING));
    screen_print(16, 5, "The contest-program specific options");
    if (is_new(slot_)) {
      screen_print(KEEP, KEEP, " (NEW TGM-FILE)");
    } else {
      screen_print(KEEP, KEEP, " (stored in " + std::string(slot_.data()) + "):");
    }
    format_contest_options(-1);
    menu_setup(SCREEN_PROGRAM_OPTIONS, CONTEST_OPTION_ITEMS, BAR_WIDTH);
  }

  void draw_line(int item) override {
    format_contest_options(item);
    menu_draw(item);
  }

  ListStep enter(int item) override {
    if (item == PROGRAM_OPTIONS_ITEM) {
      edit_program_options(slot_);
      return ListStep::SCREEN_CHANGED;
    }
    if (item < 0 || item >= EDITED_ITEMS) return ListStep::NOTHING_CHANGED;
    return CONTEST_ITEM_ACTIONS[item](working());
  }

  // A failed save stays in the editor with the edits, so that they can be
  // saved again.
  ListStep leave() override {
    if (!is_new(slot_) && !changed_by_the_user(working(), editors_state.contest_program_as_read)) {
      return ListStep::LEAVE;
    }
    const std::string question = is_new(slot_) ? std::string("Save changes in a new TGM-file? [Y/n] ")
                                               : "Save changes in file " + std::string(slot_.data()) + "? [Y/n] ";
    switch (confirm_box(DefaultAnswer::YES, EscKey::CANCELS, "Confirm", question)) {
      case Answer::NO: return ListStep::LEAVE;
      case Answer::CANCELLED: return ListStep::NOTHING_CHANGED;
      case Answer::YES: break;
    }
    if (is_new(slot_)) return save_as_new_file(slot_) ? ListStep::LEAVE : ListStep::NOTHING_CHANGED;
    // Another program's bytes are not lost without a second yes; back in
    // the editor the user may look, or leave without saving.
    if (changed_since_read(slot_.data(), editors_state.contest_program_editor.stamp_as_read,
                           image_bytes(editors_state.contest_program_as_read)) &&
        !overwrite_changed_file(slot_.data())) {
      return ListStep::NOTHING_CHANGED;
    }
    return save_contest_program(slot_.data(), working()) ? ListStep::LEAVE : ListStep::NOTHING_CHANGED;
  }

  std::string help(int item) const override { return contest_option_help(item); }

 private:
  FileNameSlot& slot_;
};

}  // namespace

void edit_contest_program(FileNameSlot& slot) {
  if (!open_record(slot)) return;
  ContestProgramScreen screen(slot);
  run_list_screen(screen);
}

}  // namespace keytune
