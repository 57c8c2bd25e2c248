/*
 * Copies the 80-by-25 text memory into a string of rows, one line feed after each, in the
 * constructor, and answers every question with text searches on that string. The menu tests also
 * check the cursor position and the background colour of cells. The reading keeps a reference to
 * the cells, so the TextMemory must outlive it.
 */
#include "soak/screen_reading.h"

#include "tui/colour_scheme.h"

namespace keytune::soak {
namespace {

// One row of text plus its line feed, so row r starts at r * ROW_LENGTH and row 23 starts at 23 *
// 81 = 1863.
constexpr int ROW_LENGTH = SCREEN_COLUMNS + 1;
constexpr const char* TITLE = "KEYTUNE allows you to configure Tonegram";
constexpr const char* HELP_BAR = "Arrow keys = move; ENTER = select;";
constexpr const char* EXIT_HELP_BAR = "ESC = exit program";
constexpr int LIST_TEXT_COLUMN = 20;
constexpr int LIST_FIRST_ROW = 7;
constexpr int LIST_LAST_ROW = 21;
constexpr int BAR_FIRST_COLUMN = 19;

}  // namespace

ScreenReading::ScreenReading(const TextMemory& cells, int cursor_column, int cursor_row)
    : cells_(cells), cursor_column_(cursor_column), cursor_row_(cursor_row) {
  text_.reserve(SCREEN_ROWS * ROW_LENGTH);
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
      const char character = static_cast<char>(cell_character(cells[row * SCREEN_COLUMNS + column]));
      // A NUL or a line feed in a cell becomes a space, so that a line feed only ever marks a
      // row's end and searches never match across a stray one.
      text_ += character == '\0' || character == '\n' ? ' ' : character;
    }
    text_ += '\n';
  }
}

// The first text found decides, so a screen that shows two of these texts gets the earlier answer
// in this order.
Prompt ScreenReading::prompt() const {
  if (shows("Press any key to continue")) return Prompt::ANY_KEY;
  if (shows("Do you want to recreate the file")) return Prompt::RECREATE_QUESTION;
  if (shows("Lose all changes? [y/N]")) return Prompt::LOSE_CHANGES;
  if (shows("already exists! Overwrite? [y/N]")) return Prompt::OVERWRITE_QUESTION;
  if (shows("was changed by another program! Overwrite? [y/N]")) return Prompt::CHANGED_QUESTION;
  if (shows("Save changes in")) return Prompt::SAVE_QUESTION;
  if (shows("Enter filename:")) return Prompt::FILE_NAME;
  if (shows("Ctrl-C to cancel")) return Prompt::KEY_CAPTURE;
  if (shows("ERROR!") || shows("WARNING!")) return Prompt::MESSAGE;
  return Prompt::OTHER;
}

bool ScreenReading::full_screen_menu() const {
  const std::string_view title(text_.data(), ROW_LENGTH);
  // Row 23, counted from 0, is where the help bar is searched for.
  const std::string_view help_bar(text_.data() + 23 * ROW_LENGTH, ROW_LENGTH);
  if (title.find(TITLE) == std::string_view::npos || help_bar.find(HELP_BAR) == std::string_view::npos ||
      cursor_column_ != LIST_TEXT_COLUMN || cursor_row_ < LIST_FIRST_ROW || cursor_row_ > LIST_LAST_ROW) {
    return false;
  }
  // The bar starts at its column: a dialog's interior does not stop there.
  const auto background = [&](int column) {
    // Bits 4 to 6 of a text-mode attribute byte are the background colour; the foreground and
    // blink bits are masked off.
    return cell_attribute(cells_[cursor_row_ * SCREEN_COLUMNS + column]) & 0x70;
  };
  const int bar = colour(COLOUR_BAR_SELECTED) & 0x70;
  // With the bar at column 19, column 19 must have the bar's background and column 18 must not; a
  // dialog whose inside has the same background fails the second test.
  return background(BAR_FIRST_COLUMN) == bar && background(BAR_FIRST_COLUMN - 1) != bar;
}

bool ScreenReading::top_level_menu() const {
  const std::string_view help_bar(text_.data() + 23 * ROW_LENGTH, ROW_LENGTH);
  return full_screen_menu() && help_bar.find(EXIT_HELP_BAR) != std::string_view::npos;
}

// Every cell must be a blank or NUL with attribute 0x07; a single coloured or written cell makes
// the screen not plain.
bool ScreenReading::plain() const {
  for (const std::uint16_t cell : cells_) {
    if ((cell_character(cell) != ' ' && cell_character(cell) != 0) || cell_attribute(cell) != 0x07) return false;
  }
  return true;
}

// One flag per entry of LANDMARKS, in the same order, so the caller can add them to per-landmark
// counts by index.
std::array<bool, LANDMARK_COUNT> ScreenReading::landmarks() const {
  std::array<bool, LANDMARK_COUNT> seen{};
  for (std::size_t i = 0; i < LANDMARK_COUNT; ++i) seen[i] = shows(LANDMARKS[i].text);
  return seen;
}

}  // namespace keytune::soak
