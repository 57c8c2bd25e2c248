#pragma once
// A small terminal for the writer's tests: it understands exactly the
// sequences the screen writer may send (CUP, CUU/CUD/CUF/CUB, CHA, CR, BS,
// LF, SGR, ECH, ED 2, the DEC special graphics switch, UTF-8 text, and a
// scroll region scrolled by LF, RI, SU or SD) and throws on any other byte,
// so that a stray control character or an unexpected sequence fails the
// test. Autowrap is off, and a scroll of the whole screen fails too.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cursor_motion.h"
#include "platform/rendition.h"

namespace keytune::testing {

struct UnexpectedOutput : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ModelCell {
  std::string glyph = " ";  // UTF-8
  Rendition rendition;
};

class AnsiModel {
 public:
  // `bce`: erasing fills with the pen's colours rather than the default ones.
  AnsiModel(int columns, int rows, bool bce = true);

  void feed(std::string_view bytes);

  const ModelCell& cell(int column, int row) const { return cells_[row * columns_ + column]; }
  CellPosition cursor() const { return cursor_; }
  const Rendition& pen() const { return pen_; }
  bool line_drawing() const { return line_drawing_; }
  // Whether the scroll region is the whole screen, as the writer leaves it.
  bool whole_screen_region() const { return region_top_ == 0 && region_bottom_ == rows_ - 1; }

 private:
  std::size_t escape(std::string_view bytes, std::size_t at);
  std::size_t control_sequence(std::string_view bytes, std::size_t at);
  std::size_t text(std::string_view bytes, std::size_t at);
  void select_graphic_rendition(const std::vector<int>& parameters);
  void erase(int column, int row, int count);
  void move_to(int column, int row);
  void set_region(const std::vector<int>& parameters, std::string_view bytes, std::size_t at);
  // Moves the region's rows up (positive) or down by `count`.
  void scroll_region(int count, std::string_view bytes, std::size_t at);

  int columns_;
  int rows_;
  bool bce_;
  std::vector<ModelCell> cells_;
  CellPosition cursor_{0, 0};
  Rendition pen_;
  bool line_drawing_ = false;
  int region_top_ = 0;
  int region_bottom_;
};

// The glyph of a character in the DEC special graphics set.
std::string line_drawing_glyph(char character);

}  // namespace keytune::testing
