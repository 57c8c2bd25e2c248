#pragma once
// The option list menu that every list screen runs: up to 64 text lines,
// 15 of them visible on rows 7-21, with a highlight bar moved by the arrows.
#include <array>
#include <cstdint>

namespace keytune {

inline constexpr int MENU_ITEM_COUNT = 64;
inline constexpr int MENU_ITEM_LENGTH = 80;
inline constexpr int MENU_LEVELS = 5;
inline constexpr int MENU_VISIBLE_ROWS = 15;

// menu_run results besides an item index.
inline constexpr std::int16_t MENU_ESCAPE = -1;
inline constexpr std::int16_t MENU_SCHEME_SWITCHED = 255;
inline constexpr std::int16_t MENU_SPACE = 256;  // added to the item index

extern char menu_items[MENU_ITEM_COUNT][MENU_ITEM_LENGTH];

struct MenuState {
  std::uint16_t level = 0;
  std::uint16_t count = 1;
  std::uint16_t width = 0;
  // Per level, kept for the whole run: the visible row of the bar and the
  // item on the first visible row.
  std::array<std::int16_t, MENU_LEVELS> menu_cursor{};
  std::array<std::int16_t, MENU_LEVELS> menu_top{};
};

extern MenuState menu_state;

void menu_setup(std::uint16_t level, std::uint16_t count, std::uint16_t width);
// Draws one item, or every visible one and the scroll marks for -1.
void menu_draw(std::int16_t item);
void menu_mark_row(int visible_row);
// The item index on Enter, MENU_SPACE + index on Space, MENU_ESCAPE on Esc,
// MENU_SCHEME_SWITCHED after F2 (the caller redraws its screen).
std::int16_t menu_run();

}  // namespace keytune
