#pragma once
// How a DOS text attribute looks on an ANSI terminal, and the shortest SGR
// sequence that switches the terminal from one look to another.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace keytune {

struct Rendition {
  std::uint8_t foreground = 39;  // SGR colour code; 39 and 49 are the terminal's own colours
  std::uint8_t background = 49;
  bool bold = false;
  bool blink = false;
  bool reverse = false;

  bool has_effects() const { return bold || blink || reverse; }
  // As one block of bytes, which it is, rather than field by field: the
  // writer compares renditions in every cell.
  friend bool operator==(const Rendition& a, const Rendition& b) { return std::memcmp(&a, &b, sizeof(Rendition)) == 0; }
};

// The look of an attribute drawn with this many colours: 16 or more use the
// bright colour codes, 8 show a bright foreground as bold, fewer show it as
// a monochrome display does (bold and reverse video only).
Rendition rendition_of(std::uint8_t attribute, int colours);

// The shortest SGR sequence from one look to the other; empty when equal.
std::string sgr_change(const Rendition& from, const Rendition& to);
// sgr_change(from, to).size(), without making the bytes.
std::size_t sgr_change_size(const Rendition& from, const Rendition& to);

}  // namespace keytune
