#pragma once
// A terminal emulator (libvterm) that reads back what a program drew: the
// glyphs, the colours as DOS colour numbers, the cursor.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace keytune::e2e {

inline constexpr int DEFAULT_COLOUR = -1;  // the terminal's own foreground or background
inline constexpr int OTHER_COLOUR = -2;    // a colour that is none of the 16 DOS colours

struct CellPosition {
  int column = 0;
  int row = 0;
  bool operator==(const CellPosition&) const = default;
};

struct ScreenCell {
  std::string glyph;                // UTF-8; an empty cell reads as " "
  int foreground = DEFAULT_COLOUR;  // DOS colour 0-15, DEFAULT_COLOUR or OTHER_COLOUR
  int background = DEFAULT_COLOUR;
  bool bold = false;
  bool reverse = false;

  // The DOS attribute the user sees (reverse video applied), when both
  // colours are DOS colours.
  std::optional<std::uint8_t> attribute() const;
};

class EmulatedScreen {
 public:
  // `reply` receives what the terminal answers to the program's queries.
  EmulatedScreen(int columns, int rows, std::function<void(std::string_view)> reply);
  ~EmulatedScreen();
  EmulatedScreen(const EmulatedScreen&) = delete;
  EmulatedScreen& operator=(const EmulatedScreen&) = delete;

  void feed(std::string_view bytes);
  void resize(int columns, int rows);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  ScreenCell cell(int column, int row) const;
  std::string row_text(int row) const;
  CellPosition cursor() const;
  bool cursor_visible() const { return cursor_visible_; }

  // Every row as glyphs, then every row as runs of attributes.
  std::string dump() const;

 private:
  VTerm* vterm_;
  VTermScreen* screen_;
  std::function<void(std::string_view)> reply_;
  int columns_;
  int rows_;
  bool cursor_visible_ = true;
};

}  // namespace keytune::e2e
