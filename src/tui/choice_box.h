#pragma once
// A window with a vertical list of short texts and a highlight bar.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace keytune {

inline constexpr std::size_t CHOICE_ITEM_SIZE = 20;  // a text of at most 19 characters and its zero

// Shows count items in a window at column 40, row 4 with the bar on the
// initial item; the arrows move the bar without wrapping. Returns the index
// chosen with Enter, or none on Esc.
std::optional<std::uint16_t> choice_box(const char (*items)[CHOICE_ITEM_SIZE], std::uint16_t count, const char* title,
                                        std::uint16_t initial);

// Shows or removes the bar on a row of the open choice window.
void choice_mark_row(std::uint16_t row);

}  // namespace keytune
