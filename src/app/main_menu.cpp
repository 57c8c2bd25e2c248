#include "app/main_menu.h"

#include <cstdio>
#include <optional>
#include <string>

#include "app/main_menu_help.h"
#include "config/file_store.h"
#include "config/record_image.h"
#include "editors/contest_program/selection_list.h"
#include "editors/editors_state.h"
#include "editors/global_options/global_options_editor.h"
#include "editors/record_files.h"
#include "tui/colour_scheme.h"
#include "tui/list_screen.h"
#include "tui/menu.h"
#include "tui/screen.h"
#include "tui/title.h"
#include "tui/tui_state.h"

namespace keytune {
namespace {

constexpr const char* HEADING = "Select which options to configure:";
constexpr const char* ITEMS[] = {"Global options (USERCFG.TGM)", "Contest-program specific options"};
constexpr int GLOBAL_OPTIONS_ITEM = 0;
constexpr std::uint16_t BAR_WIDTH = 35;

// Loads, edits and saves USERCFG.TGM; false when it cannot be read, which
// ends the program. A save that fails, or that the user stops because
// another program changed the file meanwhile, goes back into the editor with
// the edits, so that they can be saved again or dropped.
bool configure_global_options() {
  GlobalOptions& buffer = editors_state.global_options_buffer;
  if (!load_global_options(buffer)) return false;
  const std::optional<FileStamp> stamp = file_stamp(GLOBAL_OPTIONS_FILE);
  const GlobalOptions saved = buffer;
  bool save = edit_global_options(OptionsMode::GLOBAL, {});
  while (save) {
    const bool written = (!changed_since_read(GLOBAL_OPTIONS_FILE, stamp, image_bytes(saved)) ||
                          overwrite_changed_file(GLOBAL_OPTIONS_FILE)) &&
                         save_global_options(buffer);
    if (written) break;
    save = resume_global_options(saved);
  }
  return true;
}

// Every choice covers the menu or switches its scheme, so each one draws
// the whole screen again.
class MainMenu : public ListScreen {
 public:
  void draw() override { draw_main_menu(); }

  ListStep enter(int item) override {
    if (item == GLOBAL_OPTIONS_ITEM) {
      if (!configure_global_options()) return ListStep::LEAVE;
    } else {
      select_contest_program();
    }
    return ListStep::SCREEN_CHANGED;
  }

  ListStep space(int) override { return ListStep::SCREEN_CHANGED; }
  ListStep leave() override { return ListStep::LEAVE; }
  std::string help(int item) const override { return std::string(main_menu_help(item)); }
};

}  // namespace

void draw_main_menu() {
  show_title(SCREEN_TOP_LEVEL);
  set_print_colour(colour(COLOUR_HEADING));
  screen_print(16, 5, HEADING);
  for (std::size_t i = 0; i < std::size(ITEMS); ++i) {
    std::snprintf(tui_state.menu_items[i], MENU_ITEM_LENGTH, "%s", ITEMS[i]);
  }
  menu_setup(SCREEN_TOP_LEVEL, std::size(ITEMS), BAR_WIDTH);
}

void main_menu() {
  MainMenu menu;
  run_list_screen(menu);
}

}  // namespace keytune
