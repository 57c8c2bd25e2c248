#pragma once
// A line of words inside an open window, one of them highlighted and
// chosen with the cursor keys.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace keytune {

inline constexpr std::size_t OPTION_ROW_MAX_WORDS = 16;
inline constexpr std::size_t OPTION_ROW_TEXT_SIZE = 128;

struct OptionWord {
  std::int16_t first = 0;  // offsets within the shown line
  std::int16_t last = 0;
};

struct OptionRowState {
  std::array<char, OPTION_ROW_TEXT_SIZE> shown{};  // the words as shown, underscores turned into blanks
  std::array<OptionWord, OPTION_ROW_MAX_WORDS> words{};
  std::uint16_t word_count = 0;
};

// Shows the words (separated by runs of blanks; an underscore shows as a
// blank inside a word) at window (column, row) and highlights word initial.
// Home, End, Left and Right move the highlight; Enter or Down returns the
// highlighted word's index with the highlight left on it, Esc returns
// none.
std::optional<std::int16_t> option_row_select(std::int16_t column, std::int16_t row, std::int16_t initial,
                                              const char* words);

// Shows or removes the highlight on a word of the row last shown.
void option_row_mark(std::int16_t column, std::int16_t row, std::int16_t word);

}  // namespace keytune
