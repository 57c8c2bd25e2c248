/*
 * Builds the text of each line of the contest-program options list from a ContestProgramConfig. A
 * table pairs each item's label with a function that appends its value. build_line looks up the
 * item and writes "label = value" into a Line, whose key_list_stop decides how far key lists may
 * run. contest_option_line builds into a buffer of whole-line size with the menu's stop and then
 * copies the result into the shorter menu buffer. whole_contest_option_line writes every key
 * straight into its caller's buffer.
 */
#include "config/contest_option_lines.h"

#include <cstddef>
#include <span>
#include <string_view>

#include "config/line_text.h"
#include "config/record_image.h"
#include "keys/key_names.h"

namespace keytune {
namespace {

// For the list, a key list stops after the name that takes its line past
// the columns the list shows; the rest would not be seen.
constexpr std::size_t MENU_KEY_LIST_STOP = 60;
// No line grows longer than its whole buffer, so with this stop the check never cuts a list and
// every key is written.
constexpr std::size_t NO_KEY_LIST_STOP = WHOLE_CONTEST_LINE_LENGTH;
// A stopped list runs past the menu's columns by one name and ", " at most.
static_assert(MENU_KEY_LIST_STOP + LONGEST_KEY_NAME + 2 < OPTION_LINE_SIZE);

// A line, and where its key lists stop.
struct Line : LineText<WHOLE_CONTEST_LINE_LENGTH> {
  // The stop travels with the text, so the append functions, which receive only the Line, know how
  // far a list may run.
  Line(char (&buffer)[WHOLE_CONTEST_LINE_LENGTH], std::size_t stop) : LineText(buffer), key_list_stop(stop) {}
  std::size_t key_list_stop;
};

// Any nonzero value reads as YES; for example, 2 gives "YES".
std::string_view yes_no(std::uint16_t value) { return value != 0 ? "YES" : "NO"; }

// Each name is copied into the line before the next is asked for: key_name
// may hand back the same buffer for both.
void append_key_list(Line& line, std::span<const le_u16> keys) {
  // The loop ends at the first zero key or at the end of the span, so a full list with no closing
  // 0 (4 trapped or 15 init keys) stays bounded. ", " is added only before a following nonzero
  // key, so keys {A, B, 0} give "A, B". The stop is tested after a name and its separator, so with
  // a stop of 60 and 58 characters written, one more name still goes in before the return.
  for (std::size_t i = 0; i < keys.size() && keys[i] != 0; ++i) {
    line.append(key_name(keys[i]));
    if (i + 1 < keys.size() && keys[i + 1] != 0) line.append(", ");
    if (line.length() > line.key_list_stop) return;
  }
}

void append_speed_display(Line& line, const ContestProgramConfig& p) {
  // With x at 255 the display is off, and y, colour and unit are not shown at all.
  if (p.speed_display_x == SPEED_NOT_DISPLAYED) {
    line.append("DO NOT DISPLAY");
    return;
  }
  // For example, x 10, y 2, colour 14 and unit 0 give "10,2 ; 14 ; WPM".
  line.append_number(p.speed_display_x).append(",").append_number(p.speed_display_y);
  line.append(" ; ").append_number(p.speed_display_colour).append(" ; ").append(p.speed_unit != 0 ? "CPM" : "WPM");
}

void append_call_field(Line& line, const ContestProgramConfig& p) {
  // An x of 255 means the call field is not read.
  if (p.call_field_x == CALL_FIELD_NOT_READ) {
    line.append("DO NOT READ CALL-FIELD");
  } else {
    line.append_number(p.call_field_x);
  }
}

void append_speed_keys(Line& line, const ContestProgramConfig& p) {
  // The down key comes first, then the up key.
  line.append(key_name(p.speed_down_key)).append(", ");
  line.append(key_name(p.speed_up_key));
}

void append_copy_spaces(Line& line, const ContestProgramConfig& p) {
  line.append(yes_no(p.copy_spaces));
  // With copying off, the length and key are not shown, though the record still holds them.
  if (p.copy_spaces == 0) return;
  // For example, copy_spaces 1 and space_length 3 give "YES, 3 items long, entered as " followed
  // by the space key's name.
  line.append(", ").append_number(p.space_length).append(" items long, entered as ").append(key_name(p.space_key));
}

// The index is a template argument, so each entry becomes its own plain function that fits the
// table's function pointer.
template <int Index>
void append_trapped_key(Line& line, const ContestProgramConfig& p) {
  const TrappedKey& trapped = p.trapped_keys[Index];
  line.append(key_name(trapped.key));
  // Key 0 marks an unused entry: only its name is shown, without the ": " and sequence.
  if (trapped.key == 0) return;
  line.append(": ");
  append_key_list(line, trapped.sequence);
}

template <int Index>
void append_init_sequence(Line& line, const ContestProgramConfig& p) {
  append_key_list(line, p.init_sequences[Index]);
}

// One item of the list: its label and, unless it only opens a screen, its
// value after " = ".
struct OptionLine {
  std::string_view label;
  void (*append_value)(Line&, const ContestProgramConfig&);
};

// The position in this table is the item number, 0 to 20. The last entry only opens the
// program-specific global options, so it has no value function.
constexpr OptionLine OPTION_LINES[CONTEST_OPTION_ITEMS] = {
    {"Program name", [](Line& line, const ContestProgramConfig& p) { line.append(field_text(p.program_name)); }},
    {"CW-speed display", append_speed_display},
    {"X-coordinate of the call-field", append_call_field},
    {"Keys used to change CW-speed", append_speed_keys},
    {"Key, which shall be discarded",
     [](Line& line, const ContestProgramConfig& p) { line.append(key_name(p.discard_key)); }},
    {"Clear-key", [](Line& line, const ContestProgramConfig& p) { line.append(key_name(p.clear_key)); }},
    {"Key used to advance to next field after 599",
     [](Line& line, const ContestProgramConfig& p) { line.append(key_name(p.advance_after_599_key)); }},
    {"Key to send after receiving 599",
     [](Line& line, const ContestProgramConfig& p) { line.append(key_name(p.after_599_key)); }},
    {"Confirmation key; when to reset variables",
     [](Line& line, const ContestProgramConfig& p) { line.append(key_name(p.confirmation_key)); }},
    {"Key, upon which to uninstall",
     [](Line& line, const ContestProgramConfig& p) { line.append(key_name(p.uninstall_key)); }},
    {"Test that a contest-program is loaded",
     [](Line& line, const ContestProgramConfig& p) { line.append(yes_no(p.test_program_loaded)); }},
    {"Copy spaces", append_copy_spaces},
    {"Trapped key #1", append_trapped_key<0>},
    {"Trapped key #2", append_trapped_key<1>},
    {"Trapped key #3", append_trapped_key<2>},
    {"Trapped key #4", append_trapped_key<3>},
    {"Init sequence #1", append_init_sequence<0>},
    {"Init sequence #2", append_init_sequence<1>},
    {"Init sequence #3", append_init_sequence<2>},
    {"Init sequence #4", append_init_sequence<3>},
    {"<CONTEST PROGRAM SPECIFIC 'GLOBAL OPTIONS'>", nullptr},
};

void build_line(const ContestProgramConfig& program, int item, Line& text) {
  // An item out of range leaves the line as it was started.
  if (item < 0 || item >= CONTEST_OPTION_ITEMS) return;
  const OptionLine& option = OPTION_LINES[item];
  text.append(option.label);
  // Without a value function, the line is the label alone, with no " = ".
  if (option.append_value == nullptr) return;
  text.append(" = ");
  option.append_value(text, program);
}

}  // namespace

void contest_option_line(const ContestProgramConfig& program, int item, char (&line)[OPTION_LINE_SIZE]) {
  // The line is built with room for its longest form and then appended into the menu's smaller
  // buffer.
  char whole[WHOLE_CONTEST_LINE_LENGTH];
  Line text(whole, MENU_KEY_LIST_STOP);
  build_line(program, item, text);
  LineText<OPTION_LINE_SIZE>(line).append(whole);
}

void whole_contest_option_line(const ContestProgramConfig& program, int item, char (&line)[WHOLE_CONTEST_LINE_LENGTH]) {
  // The stop equals the whole buffer length, so every key of each list is written straight into
  // the caller's buffer.
  Line text(line, NO_KEY_LIST_STOP);
  build_line(program, item, text);
}

}  // namespace keytune
