#pragma once
// The loop that every full-screen list runs: the option list menu reads a
// key, the screen's row action for that key answers, and the loop draws
// again what the answer says, until the screen's leaving step ends it. A
// screen is its drawing, its row actions and its leaving step.
#include <string>

#include "tui/menu.h"

namespace keytune {

// What a row action or a leaving step did.
enum class ListStep {
  NOTHING_CHANGED,  // cancelled or refused: nothing is drawn again
  LINE_CHANGED,     // the item's line is built again and redrawn
  SCREEN_CHANGED,   // a sub-screen covered the list, or the list changed: the whole screen is drawn again
  LEAVE,            // the screen ends
};

class ListScreen {
 public:
  virtual ~ListScreen() = default;

  // The whole screen: title and help bars, heading, and the list through
  // menu_setup.
  virtual void draw() = 0;
  // The item's line built again and drawn; a list without row actions that
  // change a line draws the whole screen.
  virtual void draw_line(int item);
  // Enter on an item.
  virtual ListStep enter(int item) = 0;
  // Space on an item; most lists do nothing.
  virtual ListStep space(int item);
  // Esc: LEAVE, or NOTHING_CHANGED to stay on the list.
  virtual ListStep leave() = 0;
  // What F1 shows about an item.
  virtual std::string help(int item) const = 0;
};

// Draws the screen and runs it until its leaving step says LEAVE. F2 has
// switched the scheme when menu_choose returns, and the screen is drawn
// again in the other one; F1 shows the item's help over the screen, which
// is as before when the help closes.
void run_list_screen(ListScreen& screen);

}  // namespace keytune
