#pragma once
// The option list menu that every list screen runs: text lines, 15 of them
// visible on rows 7-21, with a highlight bar moved by the arrows.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace keytune {

inline constexpr int MENU_ITEM_COUNT = 64;  // lines always there; a list may make room for more
inline constexpr int MENU_ITEM_LENGTH = 80;
inline constexpr int MENU_LEVELS = 5;
inline constexpr int MENU_VISIBLE_ROWS = 15;

// The lines of the list screen now shown, each a zero-terminated text.
class MenuItems {
 public:
  MenuItems() : lines_(MENU_ITEM_COUNT) {}

  char (&operator[](std::size_t item))[MENU_ITEM_LENGTH] { return lines_[item].text; }
  const char (&operator[](std::size_t item) const)[MENU_ITEM_LENGTH] { return lines_[item].text; }
  std::size_t size() const { return lines_.size(); }
  // Makes room for at least count lines; new lines are empty.
  void make_room(std::size_t count) {
    if (count > lines_.size()) lines_.resize(count);
  }
  // Back to MENU_ITEM_COUNT empty lines.
  void clear() { lines_.assign(MENU_ITEM_COUNT, Line{}); }

 private:
  struct Line {
    char text[MENU_ITEM_LENGTH] = {};
  };
  std::vector<Line> lines_;
};

struct MenuState {
  std::uint16_t level = 0;
  int count = 1;
  std::uint16_t width = 0;
  // Per level, kept for the whole run: the visible row of the bar and the
  // item on the first visible row.
  std::array<int, MENU_LEVELS> menu_cursor{};
  std::array<int, MENU_LEVELS> menu_top{};
};

void menu_setup(std::uint16_t level, int count, std::uint16_t width);
// Draws one item, or every visible one and the scroll marks for -1.
void menu_draw(int item);
void menu_mark_row(int visible_row);

// What the user did in the menu; the bar is removed in every case. After
// F2 the other scheme is in force, and the caller draws its screen again.
struct MenuChoice {
  enum class Kind { ENTER, SPACE, ESCAPE, SCHEME_SWITCHED, HELP } kind;
  int item;  // the item under the bar
  bool operator==(const MenuChoice&) const = default;
};
MenuChoice menu_choose();

// Keeps the remembered bar and view of a level on a list of count items
// that became shorter: the bar on the item it stood on, or on the last item
// when that one is gone, and no row shown past the last item.
void menu_keep_bar_within(std::uint16_t level, int count);

}  // namespace keytune
