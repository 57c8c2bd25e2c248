#include "tui/input_box.h"

#include "platform/text_memory.h"
#include "tui/line_edit.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace keytune {
namespace {

constexpr std::int16_t WINDOW_TOP = 11;
constexpr std::int16_t WINDOW_HEIGHT = 3;

}  // namespace

std::optional<std::string> input_box(std::string_view prefilled, const char* title, std::string_view prompt,
                                     std::uint16_t width) {
  // A blank before the prompt, one between it and the field, and the field's blank cell.
  const int interior_width = static_cast<int>(prompt.size()) + width + 3;
  window_open(static_cast<std::int16_t>((SCREEN_COLUMNS - interior_width) / 2), WINDOW_TOP,
              static_cast<std::int16_t>(interior_width), WINDOW_HEIGHT, title, WindowStyle::NORMAL);
  screen_print(1, 1, prompt);
  screen_print(KEEP, KEEP, " ");
  std::optional<std::string> result = line_edit(prefilled, width);
  window_close();
  return result;
}

}  // namespace keytune
