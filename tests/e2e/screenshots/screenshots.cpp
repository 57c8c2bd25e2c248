// Pictures of KEYTUNE's screens for the README, taken from the real program
// in an 80x25 xterm: each screen is reached by its keys, read back through
// the terminal emulator and written as an SVG picture.
//   keytune_screenshots FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/keytune_screens.h"
#include "e2e/pty_terminal.h"
#include "editors/editors_state.h"

namespace keytune::e2e {
namespace {

// Each terminal cell becomes a box 9 pixels wide and 18 high, so the 80x25 screen is 720x450
// pixels; BASELINE puts the text 14 pixels below the top of its row.
constexpr int CELL_WIDTH = 9;
constexpr int CELL_HEIGHT = 18;
constexpr int BASELINE = 14;

// The 16 text colours of a VGA display.
constexpr const char* PALETTE[16] = {"#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA",
                                     "#AA5500", "#AAAAAA", "#555555", "#5555FF", "#55FF55", "#55FFFF",
                                     "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"};

// The pair of palette colours a cell is drawn with; neighbouring cells in a row with an equal Look
// are drawn as one run.
struct Look {
  const char* foreground;
  const char* background;
  bool operator==(const Look&) const = default;
};

// What the user sees; the terminal's own colours as light grey on black.
Look look_of(const ScreenCell& cell) {
  // A negative colour stands for the terminal's own colour. Bold brightens only colours 0-7 (bold
  // 4 becomes 12), and that happens before reverse, so bold reverse default cells get foreground 0
  // and background 15.
  int foreground = cell.foreground < 0 ? 7 : cell.foreground;
  int background = cell.background < 0 ? 0 : cell.background;
  if (cell.bold && foreground < 8) foreground += 8;
  if (cell.reverse) std::swap(foreground, background);
  return {PALETTE[foreground], PALETTE[background]};
}

// Only &, < and > are replaced, enough for text between tags; the result is never put inside an
// attribute.
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// Each row is cut into runs of cells with the same Look; each run gets one background rect, plus
// one text element if it holds anything but spaces.
std::string svg_of(const PtyTerminal& terminal) {
  const int columns = terminal.screen().columns();
  const int rows = terminal.screen().rows();
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(columns * CELL_WIDTH) +
                    "\" height=\"" + std::to_string(rows * CELL_HEIGHT) +
                    "\" font-family=\"DejaVu Sans Mono, Consolas, monospace\" font-size=\"15\">\n";
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns;) {
      const Look look = look_of(terminal.cell(column, row));
      int end = column;
      std::string text;
      while (end < columns && look_of(terminal.cell(end, row)) == look) text += terminal.cell(end++, row).glyph;
      const int x = column * CELL_WIDTH;
      const int y = row * CELL_HEIGHT;
      const int width = (end - column) * CELL_WIDTH;
      svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(width) +
             "\" height=\"" + std::to_string(CELL_HEIGHT) + "\" fill=\"" + look.background + "\"/>";
      // textLength with spacingAndGlyphs stretches the run's text to exactly its cells' width, so
      // the glyphs stay on the cell grid whatever monospace font the viewer picks.
      if (text.find_first_not_of(' ') != std::string::npos) {
        svg += "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y + BASELINE) + "\" textLength=\"" +
               std::to_string(width) + "\" lengthAdjust=\"spacingAndGlyphs\" xml:space=\"preserve\" fill=\"" +
               look.foreground + "\">" + escaped(text) + "</text>";
      }
      svg += "\n";
      column = end;
    }
  }
  return svg + "</svg>\n";
}

// `name` becomes the file name, and `keys` are sent from the top-level menu.
struct Shot {
  const char* name;
  std::vector<std::string_view> keys;
  const char* shown;  // a text the screen holds once it is drawn
};

// Appends `rows` Down keys and then `last`: then_down({ENTER}, 19, ENTER) gives Enter, 19 Downs
// and Enter, 21 keys in all.
std::vector<std::string_view> then_down(std::vector<std::string_view> keys, int rows, std::string_view last) {
  keys.insert(keys.end(), static_cast<std::size_t>(rows), keys::DOWN);
  keys.push_back(last);
  return keys;
}

// Each shot is taken in a fresh run of the program, so its keys always start at the top-level menu
// with the bar on the first item.
const std::vector<Shot> SHOTS = {
    {"top_level_menu", {}, "Select which options to configure:"},
    {"global_options", {keys::ENTER}, "The global options (stored in USERCFG.TGM):"},
    {"global_options_port", {keys::ENTER, keys::DOWN, keys::DOWN, keys::ENTER}, "Select the port"},
    {"cw_characters", then_down({keys::ENTER}, 19, keys::ENTER), "user-defined chrs"},
    {"editors_state.contest_program_selection", {keys::DOWN, keys::ENTER}, "<NEW CONTEST PROGRAM>"},
    {"contest_program", {keys::DOWN, keys::ENTER, keys::ENTER}, "(stored in CT.TGM):"},
    {"program_specific_options", then_down({keys::DOWN, keys::ENTER, keys::ENTER}, 20, keys::ENTER),
     "Program specific 'global options'"},
};

// Returns false, writing no file, when the menu or the shot's text never shows within
// wait_for_text's wait.
bool take(const Shot& shot, const std::filesystem::path& folder) {
  PtyTerminal terminal(keytune_options());
  if (!wait_for_text(terminal, "Select which options to configure:")) return false;
  for (const std::string_view key : shot.keys) terminal.send(key);
  if (!wait_for_text(terminal, shot.shown)) return false;
  // The awaited text can appear before the rest of the frame is drawn, so the terminal is given
  // 300 ms more before the picture is taken.
  terminal.idle(Milliseconds{300});
  // Binary mode keeps each "\n" as one byte on every platform.
  std::ofstream(folder / (std::string(shot.name) + ".svg"), std::ios::binary) << svg_of(terminal);
  return true;
}

}  // namespace
}  // namespace keytune::e2e

// Exits 2 on wrong usage and 1 if any shot failed; a failed shot does not stop the later ones.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: keytune_screenshots FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  int failed = 0;
  for (const auto& shot : keytune::e2e::SHOTS) {
    if (!keytune::e2e::take(shot, folder)) {
      std::cerr << "keytune_screenshots: " << shot.name << " was not shown\n";
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}
