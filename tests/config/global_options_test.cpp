/*
 * Pins down the byte image of GlobalOptions. The default record DEFAULT_GLOBAL_OPTIONS is compared
 * offset by offset with expected options, the 128-entry decode table, the sixteen user characters
 * and the sixteen key sequences. The layout tests show each field landing at its hex offset low
 * byte first, and a raw image reading back with the signed fields negative. The image is 645
 * bytes, ending with the last key-sequence word at 0x283. The cw_settings region starts at 0x043
 * with its DEFAULT word, followed by the table at 0x045, the user characters at 0x145 and the key
 * sequences at 0x185.
 */
#include "config/global_options.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "config/record_image.h"
#include "support/morse_by_shifting.h"
#include "support/record_bytes.h"

namespace keytune {
namespace {

struct WordField {
  std::string_view field;
  std::size_t offset;
  std::uint16_t value;
};

struct ByteField {
  std::string_view field;
  std::size_t offset;
  std::uint8_t value;
};

TEST(DefaultGlobalOptionsTest, ImageStartsWithMonitorTypeCallsignAndKeyer) {
  // The first 24 bytes are the monitor_type word and the 16-byte zero-padded callsign. The keyer
  // connection follows as a port-kind word, a port-number word, a pin byte and a polarity byte.
  constexpr std::uint8_t START[] = {
      0x01, 0x00,                                                        // monitor type
      'Q',  'Q',  '0',  'X',  'Y',  'Z',  0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // callsign
      0x01, 0x00, 0x00, 0x00, 0x06, 0x00,                                // LPT1, pin 6, polarity 0
  };
  for (std::size_t offset = 0; offset < sizeof START; ++offset) {
    EXPECT_EQ(byte_at(DEFAULT_GLOBAL_OPTIONS, offset), START[offset]) << "offset 0x" << std::hex << offset;
  }
}

TEST(DefaultGlobalOptionsTest, OptionsBeforeTheCwSettingsHoldTheirDefaults) {
  // wait_after_599 at 0x042 is a single byte, which puts cw_settings_default at the odd offset
  // 0x043.
  constexpr WordField WORDS[] = {
      {"monitor_type", 0x000, 1},
      {"keyer port_kind", 0x012, 1},
      {"keyer port_number", 0x014, 0},
      {"disable port_kind", 0x018, 0},
      {"disable port_number", 0x01A, 0},
      {"detect_599", 0x026, 1},
      {"detect_tu", 0x028, 1},
      {"detect_tu_call", 0x02A, 1},
      {"detect_cq_test", 0x02C, 1},
      {"cq_test_parts", 0x02E, 0},
      {"x_as_tu", 0x030, 1},
      {"hnn_as_599", 0x032, 1},
      {"error action bunch-of-dits", 0x034, 1},
      {"error action ...-.", 0x036, 1},
      {"error action three-slow-dits", 0x038, 1},
      {"init_delay", 0x03A, 4},
      {"default_cw_speed", 0x03C, 28},
      {"init_key", 0x03E, 0x1700},
      {"disable_key", 0x040, 0x2000},
      {"cw_settings_default", 0x043, 1},
  };
  for (const WordField& each : WORDS) {
    EXPECT_EQ(word_at(DEFAULT_GLOBAL_OPTIONS, each.offset), each.value) << each.field;
  }
  constexpr ByteField BYTES[] = {
      {"keyer pin", 0x016, 6},        {"keyer polarity", 0x017, 0},  {"disable pin", 0x01C, 0},
      {"disable polarity", 0x01D, 0}, {"wait_after_599", 0x042, 16},
  };
  for (const ByteField& each : BYTES) {
    EXPECT_EQ(byte_at(DEFAULT_GLOBAL_OPTIONS, each.offset), each.value) << each.field;
  }
  // The callsign (16 bytes) and exchange_after_599 (8 bytes at 0x01E) are zero-padded. The
  // length-taking std::string constructor keeps the embedded zeros in the comparison.
  EXPECT_EQ(bytes_at(DEFAULT_GLOBAL_OPTIONS, 0x002, 16), std::string("QQ0XYZ\0\0\0\0\0\0\0\0\0\0", 16));
  EXPECT_EQ(bytes_at(DEFAULT_GLOBAL_OPTIONS, 0x01E, 8), std::string("#\0\0\0\0\0\0\0", 8));
}

struct TableDefault {
  std::string_view code;
  std::uint16_t key;
};

// The decode table as the defaults list it; every other entry is 0.
constexpr TableDefault DEFAULT_TABLE[] = {
    {".", 'E'},     {"-", 'T'},     {"..", 'I'},       {".-", 'A'},     {"-.", 'N'},    {"--", 'M'},    {"...", 'S'},
    {"..-", 'U'},   {".-.", 'R'},   {".--", 'W'},      {"-..", 'D'},    {"-.-", 'K'},   {"--.", 'G'},   {"---", 'O'},
    {"....", 'H'},  {"...-", 'V'},  {"..-.", 'F'},     {".-..", 'L'},   {".--.", 'P'},  {".---", 'J'},  {"-...", 'B'},
    {"-..-", 'X'},  {"-.-.", 'C'},  {"-.--", 'Y'},     {"--..", 'Z'},   {"--.-", 'Q'},  {".....", '5'}, {"....-", '4'},
    {"...--", '3'}, {"..---", '2'}, {".----", '1'},    {"-....", '6'},  {"--...", '7'}, {"---..", '8'}, {"----.", '9'},
    {"-----", '0'}, {"-..-.", '/'}, {"...-.", 0x00FF}, {"..--..", '?'},
};

TEST(DefaultGlobalOptionsTest, DecodeTableHoldsTheLettersDigitsAndSignsAndNothingElse) {
  std::array<std::uint16_t, 128> expected{};
  // Each default key is placed at its code minus 0xFF80. Every other entry stays 0, including the
  // two cleared indexes and entry 0.
  for (const TableDefault& each : DEFAULT_TABLE) expected[morse_by_shifting(each.code) - 0xFF80u] = each.key;
  for (std::size_t index = 0; index < expected.size(); ++index) {
    EXPECT_EQ(word_at(DEFAULT_GLOBAL_OPTIONS, 0x045 + 2 * index), expected[index]) << "entry " << index;
  }
  // The six dots get their marker only when a record is prepared for writing.
  EXPECT_EQ(word_at(DEFAULT_GLOBAL_OPTIONS, 0x045), 0);
}

TEST(DefaultGlobalOptionsTest, UserCharactersAreTheFiveDefaultsThenFree) {
  struct UserDefault {
    std::string_view text;
    std::uint16_t code;
    std::uint16_t key;
  };
  // Each default text's code is listed next to it. Only ----.- (0xFFBD) is short enough to reach
  // the table; the others lie below 0xFF80. Slots 5 to 15 are zero-initialised, and their empty
  // text skips the code check.
  constexpr UserDefault USER[16] = {
      {"-.-.--.-", 0xFEAD, 0xFF00}, {"-..-..--.", 0xFD26, 0xFF01}, {"-..-.--", 0xFF4B, 0xFF02},
      {"----.-", 0xFFBD, 0xFF03},   {"...-.-.", 0xFF0A, 0x000D},
  };
  for (std::size_t k = 0; k < 16; ++k) {
    SCOPED_TRACE(testing::Message() << "user character " << k);
    if (!USER[k].text.empty()) {
      EXPECT_EQ(morse_by_shifting(USER[k].text), USER[k].code);
    }
    // Each user character is four bytes, a code word then a key word. The last key lies at 0x145 +
    // 60 + 2 = 0x183.
    EXPECT_EQ(word_at(DEFAULT_GLOBAL_OPTIONS, 0x145 + 4 * k), USER[k].code);
    EXPECT_EQ(word_at(DEFAULT_GLOBAL_OPTIONS, 0x145 + 4 * k + 2), USER[k].key);
  }
}

TEST(DefaultGlobalOptionsTest, KeySequencesAreTheFourDefaultsThenFree) {
  // Sixteen sequences of eight words, 16 bytes each, run from 0x185. Unlisted keys and sequences
  // are zero.
  constexpr std::uint16_t SEQUENCES[16][8] = {
      {0x0043, 0x0051},
      {0x002F, 0x0050},
      {0x2500, 0x0048, 0x0045, 0x0049, 0x2500, 0x3C00},
      {0x004F, 0x004B, 0x000D},
  };
  for (std::size_t n = 0; n < 16; ++n) {
    for (std::size_t i = 0; i < 8; ++i) {
      // For example, sequence 1, key 0 lies at 0x185 + 16 = 0x195.
      EXPECT_EQ(word_at(DEFAULT_GLOBAL_OPTIONS, 0x185 + 16 * n + 2 * i), SEQUENCES[n][i])
          << "sequence " << n << " key " << i;
    }
  }
}

// Each field written alone into an empty record: its bytes land at the
// field's offset, low byte first, and nowhere else.
TEST(GlobalOptionsLayoutTest, EachFieldLandsAtItsOffsetLowByteFirst) {
  struct FieldCase {
    std::string_view field;
    void (*write)(GlobalOptions&);
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
  };
  using G = GlobalOptions;
  // Values have distinct bytes, and negative ones check two's complement storage. The two texts
  // are written with set_field_text, so only the characters themselves may appear, with the rest
  // of the field staying zero.
  const FieldCase CASES[] = {
      {"monitor_type", [](G& o) { o.monitor_type = -2; }, 0x000, {0xFE, 0xFF}},
      {"callsign", [](G& o) { set_field_text(o.callsign, "DL1ABC"); }, 0x002, {'D', 'L', '1', 'A', 'B', 'C'}},
      {"keyer port_kind", [](G& o) { o.keyer_connection.port_kind = 0x0102; }, 0x012, {0x02, 0x01}},
      {"keyer port_number", [](G& o) { o.keyer_connection.port_number = 0x0304; }, 0x014, {0x04, 0x03}},
      {"keyer pin", [](G& o) { o.keyer_connection.pin = 0x05; }, 0x016, {0x05}},
      {"keyer polarity", [](G& o) { o.keyer_connection.polarity = 0x06; }, 0x017, {0x06}},
      {"disable port_kind", [](G& o) { o.disable_connection.port_kind = -1; }, 0x018, {0xFF, 0xFF}},
      {"disable port_number", [](G& o) { o.disable_connection.port_number = 0x0708; }, 0x01A, {0x08, 0x07}},
      {"disable pin", [](G& o) { o.disable_connection.pin = 0x09; }, 0x01C, {0x09}},
      {"disable polarity", [](G& o) { o.disable_connection.polarity = 0x0A; }, 0x01D, {0x0A}},
      {"exchange_after_599", [](G& o) { set_field_text(o.exchange_after_599, "5NN"); }, 0x01E, {'5', 'N', 'N'}},
      {"detect_599", [](G& o) { o.detect_599 = 0x1112; }, 0x026, {0x12, 0x11}},
      {"detect_tu", [](G& o) { o.detect_tu = 0x1314; }, 0x028, {0x14, 0x13}},
      {"detect_tu_call", [](G& o) { o.detect_tu_call = 0x1516; }, 0x02A, {0x16, 0x15}},
      {"detect_cq_test", [](G& o) { o.detect_cq_test = 0x1718; }, 0x02C, {0x18, 0x17}},
      {"cq_test_parts", [](G& o) { o.cq_test_parts = 0xFFFF; }, 0x02E, {0xFF, 0xFF}},
      {"x_as_tu", [](G& o) { o.x_as_tu = 0x191A; }, 0x030, {0x1A, 0x19}},
      {"hnn_as_599", [](G& o) { o.hnn_as_599 = 0x1B1C; }, 0x032, {0x1C, 0x1B}},
      {"error action 0", [](G& o) { o.error_actions[0] = 0x1D1E; }, 0x034, {0x1E, 0x1D}},
      {"error action 1", [](G& o) { o.error_actions[1] = 0x1F20; }, 0x036, {0x20, 0x1F}},
      {"error action 2", [](G& o) { o.error_actions[2] = 0x2122; }, 0x038, {0x22, 0x21}},
      {"init_delay", [](G& o) { o.init_delay = 182; }, 0x03A, {0xB6, 0x00}},
      {"default_cw_speed", [](G& o) { o.default_cw_speed = -32768; }, 0x03C, {0x00, 0x80}},
      {"init_key", [](G& o) { o.init_key = 0x1700; }, 0x03E, {0x00, 0x17}},
      {"disable_key", [](G& o) { o.disable_key = 0x00FE; }, 0x040, {0xFE, 0x00}},
      {"wait_after_599", [](G& o) { o.wait_after_599 = -1; }, 0x042, {0xFF}},
      {"cw_settings_default", [](G& o) { o.cw_settings.cw_settings_default = 0x2324; }, 0x043, {0x24, 0x23}},
      {"cw_table[0]", [](G& o) { o.cw_settings.cw_table[0] = 0x2526; }, 0x045, {0x26, 0x25}},
      {"cw_table[127]", [](G& o) { o.cw_settings.cw_table[127] = 0x2728; }, 0x143, {0x28, 0x27}},
      {"user_cw_chars[0]",
       [](G& o) {
         o.cw_settings.user_cw_chars[0].code = 0x292A;
         o.cw_settings.user_cw_chars[0].key = 0x2B2C;
       },
       0x145,
       {0x2A, 0x29, 0x2C, 0x2B}},
      {"user_cw_chars[15].key", [](G& o) { o.cw_settings.user_cw_chars[15].key = 0x2D2E; }, 0x183, {0x2E, 0x2D}},
      {"key_sequences[0][0]", [](G& o) { o.cw_settings.key_sequences[0][0] = 0x2F30; }, 0x185, {0x30, 0x2F}},
      {"key_sequences[1][0]", [](G& o) { o.cw_settings.key_sequences[1][0] = 0x3132; }, 0x195, {0x32, 0x31}},
      {"key_sequences[15][7]", [](G& o) { o.cw_settings.key_sequences[15][7] = 0x3334; }, 0x283, {0x34, 0x33}},
  };
  for (const FieldCase& each : CASES) {
    SCOPED_TRACE(std::string(each.field));
    // The record starts all zero, so any other non-zero byte is a stray write.
    GlobalOptions options{};
    each.write(options);
    for (std::size_t offset = 0; offset < sizeof(GlobalOptions); ++offset) {
      const bool inside = offset >= each.offset && offset < each.offset + each.bytes.size();
      EXPECT_EQ(byte_at(options, offset), inside ? each.bytes[offset - each.offset] : 0)
          << "offset 0x" << std::hex << offset;
    }
  }
}

// A file image read as a record gives the values of the file, with the
// signed fields negative where the high bit is set.
TEST(GlobalOptionsLayoutTest, ReadsTheValuesOfArbitraryBytes) {
  // The image starts all zero and has only the bytes given to put set.
  std::array<std::uint8_t, 645> image{};
  const auto put = [&image](std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
    std::memcpy(image.data() + offset, bytes.begin(), bytes.size());
  };
  put(0x000, {0xFE, 0xFF});
  // At 0x012 come port_kind FF FF, which reads as -1, and port_number 03 80, which reads as
  // 0x8003. pin FF and polarity 80 read back unsigned as 0xFF and 0x80.
  put(0x012, {0xFF, 0xFF, 0x03, 0x80, 0xFF, 0x80});
  put(0x02C, {0xFF, 0xFF, 0xFF, 0xFF});
  // From 0x03A: init_delay FF 7F gives 32767, default_cw_speed 00 80 gives -32768, and init_key
  // reads 0x1700. disable_key FF FF gives 0xFFFF, and the single byte FF gives wait_after_599 -1.
  put(0x03A, {0xFF, 0x7F, 0x00, 0x80, 0x00, 0x17, 0xFF, 0xFF, 0xFF});
  put(0x043, {0x02, 0x01});
  // 0x284 is the high byte of key_sequences[15][7], which makes that word 0x8000.
  put(0x284, {0x80});

  GlobalOptions options;
  // The record is filled straight from the image bytes, so these reads hold only if the struct
  // layout matches the image byte for byte.
  std::memcpy(&options, image.data(), sizeof options);
  EXPECT_EQ(options.monitor_type, -2);
  EXPECT_EQ(options.keyer_connection.port_kind, -1);
  EXPECT_EQ(options.keyer_connection.port_number, 0x8003);
  EXPECT_EQ(options.keyer_connection.pin, 0xFF);
  EXPECT_EQ(options.keyer_connection.polarity, 0x80);
  EXPECT_EQ(options.detect_cq_test, -1);
  EXPECT_EQ(options.cq_test_parts, 0xFFFF);
  EXPECT_EQ(options.init_delay, 32767);
  EXPECT_EQ(options.default_cw_speed, -32768);
  EXPECT_EQ(options.init_key, 0x1700);
  EXPECT_EQ(options.disable_key, 0xFFFF);
  EXPECT_EQ(options.wait_after_599, -1);
  EXPECT_EQ(options.cw_settings.cw_settings_default, 0x0102);
  EXPECT_EQ(options.cw_settings.key_sequences[15][7], 0x8000);
}

}  // namespace
}  // namespace keytune
