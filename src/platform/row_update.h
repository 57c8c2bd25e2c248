#pragma once
// The cheapest bytes that bring one row of the terminal from what it shows
// to what it should show: which cells to send, which unchanged ones to send
// again rather than jump over, where a run of blanks is cheaper erased (ECH),
// and when to switch the pen and the character set.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/cursor_motion.h"
#include "platform/rendition.h"
#include "platform/text_memory.h"

namespace keytune {

// Cells with equal appearances look the same on the terminal.
struct Appearance {
  std::uint16_t glyph;  // ' ' is a blank
  Rendition rendition;
  // The bytes up to the end of the rendition, without the padding after it.
  friend bool operator==(const Appearance& a, const Appearance& b) {
    return std::memcmp(&a, &b, offsetof(Appearance, rendition) + sizeof(Rendition)) == 0;
  }
};

inline constexpr std::uint16_t BLANK_GLYPH = ' ';

// Which G0 character set a glyph must be sent in.
enum class Charset : std::uint8_t { EITHER, ASCII, LINE_DRAWING };

struct CellDrawing {
  Appearance appearance;
  std::string_view text;  // the bytes that draw the glyph
  Charset charset;
};

// What the writer knows of the terminal besides its cells.
struct TerminalState {
  Rendition pen;
  bool line_drawing = false;           // G0 is the DEC special graphics set
  std::optional<CellPosition> cursor;  // unknown after the last column was written
};

// Where the writer goes after this row: the first cell of the next row it
// updates and that cell's rendition, or the cursor's place at the end of the
// frame (no rendition) where the character set must be back to ASCII.
struct NextStop {
  CellPosition position;
  std::optional<Rendition> rendition;
};

using RowDrawings = std::span<const CellDrawing, SCREEN_COLUMNS>;
using RowAppearances = std::span<Appearance, SCREEN_COLUMNS>;

// Which blank runs the terminal can erase (ECH) instead of being sent.
enum class Erasing {
  NONE,                // the terminal has no ECH
  DEFAULT_BACKGROUND,  // ECH fills with the default background only
  ANY_BACKGROUND,      // ECH fills with the pen's background (bce)
};

// How rows are planned: the short path where a row's changed cells lie
// side by side, or the full search for every row, which finds the same way
// and is kept to check the short path against.
enum class Planning { SHORT_PATHS, FULL_SEARCH };

// Plans and writes row updates. It keeps its working memory from one row to
// the next, so that a frame allocates nothing once the first few are done.
class RowUpdater {
 public:
  explicit RowUpdater(Planning planning = Planning::SHORT_PATHS);
  ~RowUpdater();
  RowUpdater(const RowUpdater&) = delete;
  RowUpdater& operator=(const RowUpdater&) = delete;

  // Appends the bytes to `out`, and brings `shown` and `state` up to date.
  void update(int row, RowDrawings wanted, RowAppearances shown, TerminalState& state, Erasing erasing,
              const NextStop& next, std::string& out);

 private:
  class Planner;
  std::unique_ptr<Planner> planner_;
};

inline constexpr std::string_view ENTER_LINE_DRAWING = "\x1b(0";
inline constexpr std::string_view LEAVE_LINE_DRAWING = "\x1b(B";

}  // namespace keytune
