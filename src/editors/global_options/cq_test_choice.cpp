/*
 * Handles Enter on the "CQ TEST"-detection row. Any nonzero detection value, ON or the DEFAULT
 * marker, is cleared in one step and the stored start and end are kept. From zero, a small window
 * asks first for the start, then for the end. Only when both are chosen are the detection and the
 * packed parts written, and they are written together.
 */
#include "editors/global_options/cq_test_choice.h"

#include <cstdint>
#include <optional>

#include "config/option_values.h"
#include "tui/option_row.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace keytune {
namespace {

constexpr const char* START_WORDS = "\"TEST\"  \"CQ_TEST\"  \"CQ_<space>_TEST\"";
constexpr const char* END_WORDS = "\"TEST\"  \"K\"  \"<space>_K\"";

// A stored part of 3 names no word: the first one is offered instead.
std::int16_t offered_word(unsigned part) { return static_cast<std::int16_t>(part < CQ_PART_CHOICES ? part : 0); }

}  // namespace

ListStep choose_cq_test(GlobalOptions& options) {
  if (options.detect_cq_test != 0) {
    options.detect_cq_test = 0;
    return ListStep::LINE_CHANGED;
  }
  const std::uint16_t parts = options.cq_test_parts;
  window_open(8, 3, 62, 2, nullptr, WindowStyle::NORMAL);
  screen_print(1, 0, "The start of your CQ:  ");
  // Column 24 comes right after the 23-character prompt printed from column 1; for the end, 22 = 1
  // + 21.
  const std::optional<std::int16_t> start = option_row_select(24, 0, offered_word(cq_start(parts)), START_WORDS);
  if (!start) {
    window_close();
    return ListStep::NOTHING_CHANGED;
  }
  screen_print(1, 1, "The end of your CQ:  ");
  const std::optional<std::int16_t> end = option_row_select(22, 1, offered_word(cq_end(parts)), END_WORDS);
  window_close();
  if (!end) return ListStep::NOTHING_CHANGED;
  options.detect_cq_test = CQ_PARTS_SHOWN;
  options.cq_test_parts = cq_parts(static_cast<unsigned>(*start), static_cast<unsigned>(*end));
  return ListStep::LINE_CHANGED;
}

}  // namespace keytune
