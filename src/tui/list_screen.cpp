/*
 * Gives list screens their default row actions and runs the shared loop: menu_choose reads a key,
 * the screen's matching action returns a ListStep, and that step picks what is redrawn or ends the
 * loop.
 */
#include "tui/list_screen.h"

#include "tui/help_window.h"

namespace keytune {

void ListScreen::draw_line(int) { draw(); }

ListStep ListScreen::space(int) { return ListStep::NOTHING_CHANGED; }

void run_list_screen(ListScreen& screen) {
  screen.draw();
  for (;;) {
    const MenuChoice choice = menu_choose();
    ListStep step = ListStep::NOTHING_CHANGED;
    switch (choice.kind) {
      case MenuChoice::Kind::ENTER: step = screen.enter(choice.item); break;
      case MenuChoice::Kind::SPACE: step = screen.space(choice.item); break;
      case MenuChoice::Kind::ESCAPE: step = screen.leave(); break;
      case MenuChoice::Kind::SCHEME_SWITCHED: step = ListStep::SCREEN_CHANGED; break;
      // Help leaves step at NOTHING_CHANGED, so nothing is redrawn after the help window closes.
      case MenuChoice::Kind::HELP: show_help(screen.help(choice.item)); break;
    }
    switch (step) {
      case ListStep::NOTHING_CHANGED: break;
      case ListStep::LINE_CHANGED: screen.draw_line(choice.item); break;
      case ListStep::SCREEN_CHANGED: screen.draw(); break;
      case ListStep::LEAVE: return;
    }
  }
}

}  // namespace keytune
