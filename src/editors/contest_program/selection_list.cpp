#include "editors/contest_program/selection_list.h"

#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "config/file_store.h"
#include "editors/contest_program/contest_program_editor.h"
#include "editors/contest_program/selection_help.h"
#include "editors/editors_state.h"
#include "platform/dos_files.h"
#include "tui/colour_scheme.h"
#include "tui/list_screen.h"
#include "tui/menu.h"
#include "tui/message_box.h"
#include "tui/screen.h"
#include "tui/title.h"
#include "tui/tui_state.h"

namespace keytune {
namespace {

constexpr std::uint16_t BAR_WIDTH = 48;
constexpr std::size_t NAME_BYTES = 32;  // the program_name field at the start of every record

std::vector<FileNameSlot>& file_slots() { return editors_state.contest_program_selection.file_slots; }

// The entry of one file: its program's name and its file name; false when
// it cannot be read, after its error box.
bool list_file(const std::string& file_name, int entry, FolderIndex& folder) {
  char name[NAME_BYTES];
  switch (read_file_prefix(file_name, std::as_writable_bytes(std::span(name)), folder)) {
    case ReadResult::read: break;
    case ReadResult::no_file:
    case ReadResult::unreadable: error_box("Can't open file \"" + file_name + "\"!"); return false;
    case ReadResult::too_short: error_box("Error reading file \"" + file_name + "\"!"); return false;
  }
  // At most 31 characters, whatever the file holds.
  name[NAME_BYTES - 1] = '\0';
  std::snprintf(tui_state.menu_items[static_cast<std::size_t>(entry)], MENU_ITEM_LENGTH, "%s (%s)", name,
                file_name.c_str());
  std::snprintf(file_slots()[static_cast<std::size_t>(entry)].data(), FILE_NAME_SLOT_SIZE, "%s", file_name.c_str());
  return true;
}

// The list is built afresh from the folder each time the screen is drawn:
// files may have come or gone since, also through the editor.
class SelectionList : public ListScreen {
 public:
  void draw() override {
    show_title(SCREEN_PROGRAM_SELECTION);
    set_print_colour(colour(COLOUR_HEADING));
    screen_print(16, 5, "Select the contest-program for which to configure:");

    // One read of the folder for the whole list, however its files are spelt.
    FolderIndex folder;
    const std::vector<std::string> files = find_files("*.TGM", folder);
    tui_state.menu_items.make_room(files.size() + 1);
    file_slots().assign(files.size() + 1, {});
    int count = 0;
    for (const std::string& file_name : files) {
      if (is_global_options_file(file_name)) continue;
      if (list_file(file_name, count, folder)) ++count;
    }
    std::snprintf(tui_state.menu_items[static_cast<std::size_t>(count)], MENU_ITEM_LENGTH, "%s",
                  "<NEW CONTEST PROGRAM>");
    file_slots()[static_cast<std::size_t>(count)].fill('\0');
    ++count;

    // Files may have gone since the bar was last here.
    menu_keep_bar_within(SCREEN_PROGRAM_SELECTION, count);
    menu_setup(SCREEN_PROGRAM_SELECTION, count, BAR_WIDTH);
  }

  ListStep enter(int item) override {
    edit_contest_program(file_slots()[static_cast<std::size_t>(item)]);
    return ListStep::SCREEN_CHANGED;
  }

  ListStep space(int) override { return ListStep::SCREEN_CHANGED; }
  ListStep leave() override { return ListStep::LEAVE; }

  // Only the new-program line has no file.
  std::string help(int item) const override {
    return std::string(program_selection_help(file_slots()[static_cast<std::size_t>(item)][0] == '\0'));
  }
};

}  // namespace

void select_contest_program() {
  SelectionList list;
  run_list_screen(list);
}

}  // namespace keytune
