/*
 * Builds at compile time the contents USERCFG.TGM takes when none exists. These are the options, a
 * decode table of 38 characters and one marker, five user characters, and the key sequences four
 * of those characters refer to. Each table entry is placed by converting its dot-dash text and
 * taking that code's table index, so DEFAULT_TABLE may list characters in any order.
 */
#include <string_view>

#include "config/global_options.h"
#include "config/record_image.h"

namespace keytune {
namespace {

struct TableDefault {
  std::string_view code;
  char key;
};

// clang-format off
constexpr TableDefault DEFAULT_TABLE[] = {
    {".", 'E'},      {"-", 'T'},      {"..", 'I'},     {".-", 'A'},     {"-.", 'N'},     {"--", 'M'},
    {"...", 'S'},    {"..-", 'U'},    {".-.", 'R'},    {".--", 'W'},    {"-..", 'D'},    {"-.-", 'K'},
    {"--.", 'G'},    {"---", 'O'},    {"....", 'H'},   {"...-", 'V'},   {"..-.", 'F'},   {".-..", 'L'},
    {".--.", 'P'},   {".---", 'J'},   {"-...", 'B'},   {"-..-", 'X'},   {"-.-.", 'C'},   {"-.--", 'Y'},
    {"--..", 'Z'},   {"--.-", 'Q'},   {".....", '5'},  {"....-", '4'},  {"...--", '3'},  {"..---", '2'},
    {".----", '1'},  {"-....", '6'},  {"--...", '7'},  {"---..", '8'},  {"----.", '9'},  {"-----", '0'},
    {"-..-.", '/'},  {"..--..", '?'},
};

// clang-format on

struct UserDefault {
  std::string_view code;
  std::uint16_t key;
};

// The first four refer to key sequences 0 to 3 through KEY_SEQ_REF + n, which keeps
// DEFAULT_SEQUENCES reachable for is_key_sequence_referred_to; the last stores a key directly.
constexpr UserDefault DEFAULT_USER_CHARS[] = {
    {"-.-.--.-", KEY_SEQ_REF + 0}, {"-..-..--.", KEY_SEQ_REF + 1}, {"-..-.--", KEY_SEQ_REF + 2},
    {"----.-", KEY_SEQ_REF + 3},   {"...-.-.", KEY_ENTER},
};

// Rows are padded with zeros up to KEY_SEQUENCE_LENGTH.
constexpr KeyCode DEFAULT_SEQUENCES[][KEY_SEQUENCE_LENGTH] = {
    {'C', 'Q'},
    {'/', 'P'},
    {alt_key('K').value(), 'H', 'E', 'I', alt_key('K').value(), KEY_F2},
    {'O', 'K', KEY_ENTER},
};

constexpr PortConnection port(std::int16_t kind, std::uint16_t number, std::uint8_t pin, std::uint8_t polarity) {
  PortConnection connection{};
  connection.port_kind = kind;
  connection.port_number = number;
  connection.pin = pin;
  connection.polarity = polarity;
  return connection;
}

constexpr CwSettings default_cw_settings() {
  CwSettings settings{};
  settings.cw_settings_default = 1;
  for (const TableDefault& entry : DEFAULT_TABLE) {
    // The key is the character's own value, so ".-" stores 'A'.
    settings.cw_table[cw_table_index(text_to_morse(entry.code))] = static_cast<std::uint16_t>(entry.key);
  }
  // Only the "...-." marker is set here; normalise_cw_table sets both markers before any record is
  // written.
  settings.cw_table[cw_table_index(text_to_morse("...-."))] = CW_ERROR_DOTS_DASH_DOT;
  int k = 0;
  for (const UserDefault& user : DEFAULT_USER_CHARS) {
    settings.user_cw_chars[k].code = text_to_morse(user.code);
    settings.user_cw_chars[k].key = user.key;
    ++k;
  }
  int n = 0;
  for (const auto& sequence : DEFAULT_SEQUENCES) {
    for (int i = 0; i < KEY_SEQUENCE_LENGTH; ++i) settings.key_sequences[n][i] = sequence[i];
    ++n;
  }
  return settings;
}

constexpr GlobalOptions default_global_options() {
  GlobalOptions options{};
  options.monitor_type = 1;
  set_field_text(options.callsign, "QQ0XYZ");
  options.keyer_connection = port(1, 0, 6, 0);
  options.disable_connection = port(0, 0, 0, 0);
  set_field_text(options.exchange_after_599, "#");
  options.detect_599 = 1;
  options.detect_tu = 1;
  options.detect_tu_call = 1;
  options.detect_cq_test = 1;
  options.cq_test_parts = 0;
  options.x_as_tu = 1;
  options.hnn_as_599 = 1;
  for (auto& action : options.error_actions) action = 1;
  // Four timer ticks are listed as 210 ms: 4 × 54.945 gives 219, which is truncated to tens.
  options.init_delay = 4;
  options.default_cw_speed = 28;
  options.init_key = alt_key('I').value();
  options.disable_key = alt_key('D').value();
  options.wait_after_599 = 16;
  options.cw_settings = default_cw_settings();
  return options;
}

}  // namespace

constinit const GlobalOptions DEFAULT_GLOBAL_OPTIONS = default_global_options();

}  // namespace keytune
