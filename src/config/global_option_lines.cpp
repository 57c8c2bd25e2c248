/*
 * Turns a GlobalOptions record into the text of the option list, one row at a time. OPTION_LINES
 * holds, in row order, each row's label, its DEFAULT test and the function that appends its value.
 * global_option_line picks the entry and chooses between that value and the word DEFAULT. Port
 * connections are written by a shared template, used both for the list and, through
 * describe_connection, for a buffer that a static_assert sizes to the longest possible text. All
 * text goes through LineText, so overlong parts are cut instead of overflowing.
 */
#include "config/global_option_lines.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "config/init_delay.h"
#include "config/line_text.h"
#include "config/option_values.h"
#include "config/record_image.h"
#include "keys/key_names.h"

namespace keytune {
namespace {

using Line = LineText<OPTION_LINE_SIZE>;

// Pin texts by pin code from FIRST_PIN on; the serial port has no pin 3.
constexpr int FIRST_PIN = LPT_PINS.lowest;
// COM_PIN_TEXTS is therefore indexed from the same FIRST_PIN as LPT_PIN_TEXTS, and its empty first
// entry stands for the pin the serial port lacks.
static_assert(COM_PINS.lowest == FIRST_PIN + 1);
constexpr std::string_view LPT_PIN_TEXTS[] = {"ERROR-pin (no. 15)", "SLCT-pin (no. 13)", "PAPER-pin (no. 12)",
                                              "ACK-pin (no. 10)", "BUSY-pin (no. 11)"};
constexpr std::string_view COM_PIN_TEXTS[] = {"", "CTS-pin (no. 5)", "DSR-pin (no. 6)", "RI-pin (no. 22)",
                                              "DCD-pin (no. 8)"};
constexpr std::string_view UNKNOWN_PIN_START = "unknown pin (code ";
constexpr std::string_view UNKNOWN_PIN_END = ")";

constexpr std::string_view LONGEST_PORT = "LPT65536, ";
constexpr std::string_view LONGEST_POLARITY = " (0=ON)";
// The unknown-pin text with a three-digit code is the longest at 18 + 3 + 1 = 22 characters,
// against 18 for the longest named pin.
constexpr std::size_t LONGEST_PIN =
    std::max({std::ranges::max(LPT_PIN_TEXTS, {}, &std::string_view::size).size(),
              std::ranges::max(COM_PIN_TEXTS, {}, &std::string_view::size).size(),
              UNKNOWN_PIN_START.size() + std::string_view("255").size() + UNKNOWN_PIN_END.size()});
// 10 + 22 + 7 + 1 for the NUL gives 40, so describe_connection never cuts a connection text.
static_assert(CONNECTION_TEXT_SIZE == LONGEST_PORT.size() + LONGEST_PIN + LONGEST_POLARITY.size() + 1);

constexpr std::string_view CQ_STARTS[] = {"TEST", "CQ TEST", "CQ <space> TEST", ""};
constexpr std::string_view CQ_ENDS[] = {"TEST", "K", "<space> K", ""};

template <std::size_t Size>
void append_connection(LineText<Size>& text, std::int16_t port_kind, std::uint16_t port_number, std::uint8_t pin,
                       std::uint8_t polarity) {
  // Only PORT_NOT_CONNECTED and PORT_LPT are told apart; any other kind, the DEFAULT marker -1
  // included, is written as COM.
  if (port_kind == PORT_NOT_CONNECTED) {
    text.append("NOT CONNECTED");
    return;
  }
  const bool printer_port = port_kind == PORT_LPT;
  // The stored number is zero-based: 0 reads LPT1 or COM1, and 65535 reads 65536, the longest port
  // text.
  text.append(printer_port ? "LPT" : "COM").append_number(port_number + 1L).append(", ");
  const int index = pin - FIRST_PIN;
  const auto& pins = printer_port ? LPT_PIN_TEXTS : COM_PIN_TEXTS;
  // A pin outside the list, or the empty COM entry, falls to the unknown text, so pin FIRST_PIN on
  // a COM port is shown as an unknown pin with its code.
  if (index >= 0 && index < static_cast<int>(std::size(pins)) && !pins[index].empty()) {
    text.append(pins[index]);
  } else {
    text.append(UNKNOWN_PIN_START).append_number(pin).append(UNKNOWN_PIN_END);
  }
  // Any nonzero polarity reads as 1=ON.
  text.append(polarity == 0 ? " (0=ON)" : " (1=ON)");
}

void append_connection(Line& line, const PortConnection& connection) {
  append_connection(line, connection.port_kind, connection.port_number, connection.pin, connection.polarity);
}

void append_quoted(Line& line, std::string_view text) { line.append("\"").append(text).append("\""); }

std::string_view on_off(std::int16_t value) { return value != 0 ? "ON" : "OFF"; }
std::string_view yes_no(std::int16_t value) { return value != 0 ? "YES" : "NO"; }

// Any value other than 0 or 1 reads "Reset variables", so a DEFAULT marker shown in global mode
// does too.
std::string_view action_text(std::int16_t action) {
  switch (action) {
    case 0: return "None";
    case 1: return "Clear call";
    default: return "Reset variables";
  }
}

void append_cq_detection(Line& line, const GlobalOptions& options) {
  line.append(on_off(options.detect_cq_test));
  // The start and end texts are added only when detect_cq_test equals CQ_PARTS_SHOWN; other
  // nonzero values read just ON.
  if (options.detect_cq_test != CQ_PARTS_SHOWN) return;
  const std::uint16_t parts = options.cq_test_parts;
  line.append(", ").append(CQ_STARTS[cq_start(parts)]).append(" ... ").append(CQ_ENDS[cq_end(parts)]);
}

// One row of the list: its label, whether the field holds its DEFAULT
// marker, and its value.
struct OptionLine {
  std::string_view label;
  bool (*at_default_marker)(const GlobalOptions&);
  void (*append_value)(Line&, const GlobalOptions&);
};

// This is the last entry of OPTION_LINES; its label stands alone in global mode.
constexpr int CW_SETTINGS_ROW = 19;

// Entries must stay in row order, since global_option_line indexes this array by row. Captureless
// lambdas convert to the plain function pointers of OptionLine.
constexpr OptionLine OPTION_LINES[GLOBAL_OPTION_ROWS] = {
    {"Monitor type", [](const GlobalOptions& o) { return o.monitor_type == DEFAULT_NUMBER; },
     [](Line& line, const GlobalOptions& o) { line.append(o.monitor_type != 0 ? "COLOR" : "MONO"); }},
    {"Your callsign", [](const GlobalOptions& o) { return o.callsign[0] == '\0'; },
     [](Line& line, const GlobalOptions& o) { append_quoted(line, field_text(o.callsign)); }},
    {"Keyer connection", [](const GlobalOptions& o) { return o.keyer_connection.port_kind == DEFAULT_PORT_KIND; },
     [](Line& line, const GlobalOptions& o) { append_connection(line, o.keyer_connection); }},
    {"Ext. disable conn.", [](const GlobalOptions& o) { return o.disable_connection.port_kind == DEFAULT_PORT_KIND; },
     [](Line& line, const GlobalOptions& o) { append_connection(line, o.disable_connection); }},
    {"The initialization key", [](const GlobalOptions& o) { return o.init_key == DEFAULT_KEY; },
     [](Line& line, const GlobalOptions& o) { line.append(key_name(o.init_key)); }},
    {"The disable key", [](const GlobalOptions& o) { return o.disable_key == DEFAULT_KEY; },
     [](Line& line, const GlobalOptions& o) { line.append(key_name(o.disable_key)); }},
    {"The exchange to send after receiving 599", [](const GlobalOptions& o) { return o.exchange_after_599[0] == '\0'; },
     [](Line& line, const GlobalOptions& o) { append_quoted(line, field_text(o.exchange_after_599)); }},
    {"The time to wait after receiving 599", [](const GlobalOptions& o) { return o.wait_after_599 == DEFAULT_BYTE; },
     [](Line& line, const GlobalOptions& o) { line.append_number(o.wait_after_599).append(" dits"); }},
    {"\"599\"-detection", [](const GlobalOptions& o) { return o.detect_599 == DEFAULT_NUMBER; },
     [](Line& line, const GlobalOptions& o) { line.append(on_off(o.detect_599)); }},
    {"\"TU\"-detection", [](const GlobalOptions& o) { return o.detect_tu == DEFAULT_NUMBER; },
     [](Line& line, const GlobalOptions& o) { line.append(on_off(o.detect_tu)); }},
    {"\"TU <call>\"-detection", [](const GlobalOptions& o) { return o.detect_tu_call == DEFAULT_NUMBER; },
     [](Line& line, const GlobalOptions& o) { line.append(on_off(o.detect_tu_call)); }},
    {"\"CQ TEST\"-detection", [](const GlobalOptions& o) { return o.detect_cq_test == DEFAULT_NUMBER; },
     append_cq_detection},
    {"Interpret \"X\" as \"TU\"", [](const GlobalOptions& o) { return o.x_as_tu == DEFAULT_NUMBER; },
     [](Line& line, const GlobalOptions& o) { line.append(yes_no(o.x_as_tu)); }},
    {"Interpret \"HNN\" as \"599\"", [](const GlobalOptions& o) { return o.hnn_as_599 == DEFAULT_NUMBER; },
     [](Line& line, const GlobalOptions& o) { line.append(yes_no(o.hnn_as_599)); }},
    {"Action on 'bunch-of-dits' type of error",
     [](const GlobalOptions& o) { return o.error_actions[0] == DEFAULT_NUMBER; },
     [](Line& line, const GlobalOptions& o) { line.append(action_text(o.error_actions[0])); }},
    {"Action on \"...-.\" type of error", [](const GlobalOptions& o) { return o.error_actions[1] == DEFAULT_NUMBER; },
     [](Line& line, const GlobalOptions& o) { line.append(action_text(o.error_actions[1])); }},
    {"Action on 'three-slow-dits' type of error",
     [](const GlobalOptions& o) { return o.error_actions[2] == DEFAULT_NUMBER; },
     [](Line& line, const GlobalOptions& o) { line.append(action_text(o.error_actions[2])); }},
    {"Initialization delay", [](const GlobalOptions& o) { return o.init_delay == DEFAULT_NUMBER; },
     [](Line& line, const GlobalOptions& o) { line.append_number(delay_ticks_to_ms(o.init_delay)).append(" ms"); }},
    {"Default CW-speed", [](const GlobalOptions& o) { return o.default_cw_speed == DEFAULT_NUMBER; },
     [](Line& line, const GlobalOptions& o) { line.append_number(o.default_cw_speed).append(" wpm"); }},
    // Only shown with a value in program-specific mode.
    {"<THE CW-CHARACTER SETTINGS>", [](const GlobalOptions& o) { return o.cw_settings.cw_settings_default != 0; },
     [](Line& line, const GlobalOptions&) { line.append("  *** C H A N G E D ***"); }},
};

}  // namespace

std::string describe_connection(std::int16_t port_kind, std::uint16_t port_number, std::uint8_t pin,
                                std::uint8_t polarity) {
  // The static_assert above sizes the buffer to the longest text, and the returned string copies
  // it up to its NUL.
  char text[CONNECTION_TEXT_SIZE];
  LineText line(text);
  append_connection(line, port_kind, port_number, pin, polarity);
  return text;
}

void global_option_line(const GlobalOptions& options, int row, OptionsMode mode, char (&line)[OPTION_LINE_SIZE]) {
  // Building the LineText first writes the NUL, so a row out of range still leaves an empty,
  // terminated line.
  Line text(line);
  if (row < 0 || row >= GLOBAL_OPTION_ROWS) return;
  const bool program_specific = mode == OptionsMode::PROGRAM_SPECIFIC;
  const OptionLine& option = OPTION_LINES[row];
  text.append(option.label);
  // In global mode the CW-character row is its label alone, without " = ".
  if (row == CW_SETTINGS_ROW && !program_specific) return;
  text.append(" = ");
  // DEFAULT markers are tested only in program-specific mode; in global mode a marker is shown as
  // its raw value, so monitor_type -1 reads COLOR.
  if (program_specific && option.at_default_marker(options)) {
    text.append("DEFAULT");
  } else {
    option.append_value(text, options);
  }
}

}  // namespace keytune
