#pragma once
// Every field of both records, in file order, by the name and in the words
// that export writes and import reads. Export and import each walk these
// same lists, so the two cannot disagree about a field.
//
// A walker has one operation per kind of field; each takes the field's
// name and the field (const for export):
//   named(name, word, names, marker)     a number, or one of its names
//   named_array(name, words, names, marker)
//   text(name, chars)                    the text up to its end
//   key(name, word, marker)              a KeyCode
//   key_list(name, words, meaningful)    keys up to the first NONE
//   key_lists(name, lists)
//   cw_table(name, words)                the CW key value of each code
//   user_chars(name, chars)              the list up to the first code 0
//   cq_parts(name, word)
//   object(name, body), objects(name, count, body(index))
// A marker is the value that reads "DEFAULT" in program-specific options.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "config/contest_program.h"
#include "config/global_options.h"

namespace keytune::tgmtool {

struct ValueName {
  int value;
  std::string_view name;
};
using ValueNames = std::span<const ValueName>;
using Marker = std::optional<int>;

inline constexpr std::string_view DEFAULT_WORD = "DEFAULT";

// The members of the JSON document besides the fields.
inline constexpr std::string_view RECORD_MEMBER = "record";
inline constexpr std::string_view UNUSED_MEMBER = "unused_bytes";
inline constexpr std::string_view GLOBAL_OPTIONS_RECORD = "GlobalOptions";
inline constexpr std::string_view CONTEST_PROGRAM_RECORD = "ContestProgramConfig";

// cq_test_parts holds end x 4 + start, two bits each.
inline constexpr std::uint16_t CQ_PARTS_LARGEST = 0xF;

// The number type a field stores.
template <typename Word>
struct StoredType {
  using type = Word;
};
template <typename Value>
struct StoredType<LittleEndian16<Value>> {
  using type = Value;
};
template <typename Word>
using Stored = typename StoredType<std::remove_const_t<Word>>::type;

inline constexpr ValueName MONITOR_TYPES[] = {{0, "MONO"}, {1, "COLOR"}};
inline constexpr ValueName DETECTION[] = {{0, "OFF"}, {1, "ON"}};
inline constexpr ValueName YES_NO[] = {{0, "NO"}, {1, "YES"}};
inline constexpr ValueName ERROR_ACTIONS[] = {{0, "None"}, {1, "Clear call"}, {2, "Reset variables"}};
inline constexpr ValueName PORT_KINDS[] = {{0, "NOT CONNECTED"}, {1, "LPT"}, {2, "COM"}};
inline constexpr ValueName LPT_PINS[] = {{3, "ERROR"}, {4, "SLCT"}, {5, "PAPER"}, {6, "ACK"}, {7, "BUSY"}};
inline constexpr ValueName COM_PINS[] = {{4, "CTS"}, {5, "DSR"}, {6, "RI"}, {7, "DCD"}};
inline constexpr ValueName POLARITIES[] = {{0, "0=ON"}, {1, "1=ON"}};
inline constexpr ValueName CQ_STARTS[] = {{0, "TEST"}, {1, "CQ TEST"}, {2, "CQ <space> TEST"}};
inline constexpr ValueName CQ_ENDS[] = {{0, "TEST"}, {1, "K"}, {2, "<space> K"}};
// In program-specific options the region is DEFAULT (1) or the program's own.
inline constexpr ValueName CW_SETTINGS_STATES[] = {{0, "CHANGED"}};
inline constexpr ValueName SPEED_DISPLAY_COLUMNS[] = {{SPEED_NOT_DISPLAYED, "DO NOT DISPLAY"}};
inline constexpr ValueName SPEED_UNITS[] = {{0, "WPM"}, {1, "CPM"}};
inline constexpr ValueName CALL_FIELD_COLUMNS[] = {{CALL_FIELD_NOT_READ, "DO NOT READ CALL-FIELD"}};

// The pins are named by the signal of the port they belong to.
inline ValueNames pin_names(int port_kind) {
  if (port_kind == 1) return LPT_PINS;
  if (port_kind == 2) return COM_PINS;
  return {};
}

template <typename Walker, typename Connection>
void connection_fields(Walker& w, std::string_view name, Connection& c, bool program_specific) {
  w.object(name, [&] {
    w.named("port_kind", c.port_kind, PORT_KINDS, program_specific ? Marker(DEFAULT_PORT_KIND) : std::nullopt);
    w.named("port_number", c.port_number, {}, std::nullopt);
    w.named("pin", c.pin, pin_names(c.port_kind), std::nullopt);
    w.named("polarity", c.polarity, POLARITIES, std::nullopt);
  });
}

template <typename Walker, typename Settings>
void cw_settings_fields(Walker& w, Settings& s, bool program_specific) {
  if (program_specific) {
    w.named("cw_settings_default", s.cw_settings_default, CW_SETTINGS_STATES, Marker(1));
  } else {
    w.named("cw_settings_default", s.cw_settings_default, {}, std::nullopt);
  }
  w.cw_table("cw_table", s.cw_table);
  w.user_chars("user_cw_chars", s.user_cw_chars);
  w.key_lists("key_sequences", s.key_sequences);
}

template <typename Walker, typename Options>
void global_option_fields(Walker& w, Options& o, bool program_specific) {
  const Marker number = program_specific ? Marker(DEFAULT_NUMBER) : std::nullopt;
  w.named("monitor_type", o.monitor_type, MONITOR_TYPES, number);
  w.text("callsign", o.callsign);
  connection_fields(w, "keyer_connection", o.keyer_connection, program_specific);
  connection_fields(w, "disable_connection", o.disable_connection, program_specific);
  w.text("exchange_after_599", o.exchange_after_599);
  w.named("detect_599", o.detect_599, DETECTION, number);
  w.named("detect_tu", o.detect_tu, DETECTION, number);
  w.named("detect_tu_call", o.detect_tu_call, DETECTION, number);
  w.named("detect_cq_test", o.detect_cq_test, DETECTION, number);
  w.cq_parts("cq_test_parts", o.cq_test_parts);
  w.named("x_as_tu", o.x_as_tu, YES_NO, number);
  w.named("hnn_as_599", o.hnn_as_599, YES_NO, number);
  w.named_array("error_actions", o.error_actions, ERROR_ACTIONS, number);
  w.named("init_delay", o.init_delay, {}, number);
  w.named("default_cw_speed", o.default_cw_speed, {}, number);
  w.key("init_key", o.init_key, program_specific ? Marker(DEFAULT_KEY) : std::nullopt);
  w.key("disable_key", o.disable_key, program_specific ? Marker(DEFAULT_KEY) : std::nullopt);
  w.named("wait_after_599", o.wait_after_599, {}, number);
  w.object("cw_settings", [&] { cw_settings_fields(w, o.cw_settings, program_specific); });
}

template <typename Walker, typename Program>
void contest_program_fields(Walker& w, Program& p) {
  w.text("program_name", p.program_name);
  w.named("speed_display_x", p.speed_display_x, SPEED_DISPLAY_COLUMNS, std::nullopt);
  w.named("speed_display_y", p.speed_display_y, {}, std::nullopt);
  w.named("speed_display_colour", p.speed_display_colour, {}, std::nullopt);
  w.named("speed_unit", p.speed_unit, SPEED_UNITS, std::nullopt);
  w.named("call_field_x", p.call_field_x, CALL_FIELD_COLUMNS, std::nullopt);
  w.key("clear_key", p.clear_key, std::nullopt);
  w.key("after_599_key", p.after_599_key, std::nullopt);
  w.key("uninstall_key", p.uninstall_key, std::nullopt);
  w.named("test_program_loaded", p.test_program_loaded, YES_NO, std::nullopt);
  w.named("copy_spaces", p.copy_spaces, YES_NO, std::nullopt);
  w.named("space_length", p.space_length, {}, std::nullopt);
  w.key("space_key", p.space_key, std::nullopt);
  w.key("speed_down_key", p.speed_down_key, std::nullopt);
  w.key("speed_up_key", p.speed_up_key, std::nullopt);
  w.key("discard_key", p.discard_key, std::nullopt);
  w.key("confirmation_key", p.confirmation_key, std::nullopt);
  w.key("advance_after_599_key", p.advance_after_599_key, std::nullopt);
  w.objects("trapped_keys", TRAPPED_KEY_COUNT, [&](int i) {
    w.key("key", p.trapped_keys[i].key, std::nullopt);
    // The sequence of an unused entry means nothing.
    w.key_list("sequence", p.trapped_keys[i].sequence, p.trapped_keys[i].key != KEY_NONE);
  });
  w.key_lists("init_sequences", p.init_sequences);
  w.object("program_options", [&] { global_option_fields(w, p.program_options, true); });
}

// The codes of cw_table's entries as JSON lists them: by number of
// elements, and within that dots before dashes. Entries 126 and 127
// belong to no character.
template <typename Visit>
void for_each_table_code(Visit visit) {
  for (int length = 1; length <= 6; ++length) {
    for (unsigned elements = 0; elements < (1u << length); ++elements) {
      visit(static_cast<MorseCode>((0xFFFFu << (length + 1)) | elements));
    }
  }
}

}  // namespace keytune::tgmtool
