/*
 * Checks the byte image of ContestProgramConfig. The default record DEFAULT_CONTEST_PROGRAM is
 * read back through byte_at, word_at and bytes_at and compared with tables of offsets and values.
 * The layout tests write one field at a time into a zeroed record and then check every byte of it.
 * Words are read low byte first, so an offset alone, even an odd one, fixes where a field lives. A
 * field that drifts by one byte, or is stored with swapped bytes, shows up as a failure naming the
 * field and offset.
 */
#include "config/contest_program.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/record_image.h"
#include "support/record_bytes.h"

namespace keytune {
namespace {

TEST(DefaultContestProgramTest, NamesCt819PaddedWithZeros) {
  // program_name takes the first 32 bytes. The comparison covers the seven-character text and its
  // 25 trailing zero bytes, so stray data after the terminator also fails.
  EXPECT_EQ(bytes_at(DEFAULT_CONTEST_PROGRAM, 0, 32), std::string("CT 8.19") + std::string(25, '\0'));
}

TEST(DefaultContestProgramTest, ScreenPositionsAndKeysHoldTheirDefaults) {
  // WordField pairs one expected 16-bit value with its byte offset and the field name printed on
  // failure.
  struct WordField {
    std::string_view field;
    std::size_t offset;
    std::uint16_t value;
  };
  // The one-byte fields at 36 and 51 break the even spacing. From speed_unit at 37 up to
  // copy_spaces at 49, every word sits at an odd offset, so word_at must read unaligned.
  constexpr WordField WORDS[] = {
      {"speed_display_x", 32, 70},   {"speed_display_y", 34, 9},       {"speed_unit", 37, 0},
      {"call_field_x", 39, 15},      {"clear_key", 41, 0x6F00},        {"after_599_key", 43, 0x3C00},
      {"uninstall_key", 45, 0x2D00}, {"test_program_loaded", 47, 1},   {"copy_spaces", 49, 0},
      {"space_key", 52, 0x0020},     {"speed_down_key", 54, 0x7000},   {"speed_up_key", 56, 0x7100},
      {"discard_key", 58, 0x2F00},   {"confirmation_key", 60, 0x4E2B}, {"advance_after_599_key", 62, 0x0020},
  };
  for (const WordField& each : WORDS) {
    EXPECT_EQ(word_at(DEFAULT_CONTEST_PROGRAM, each.offset), each.value) << each.field;
  }
  // The two one-byte fields are checked with byte_at, because reading them as words would pull in
  // the low byte of the following field.
  EXPECT_EQ(byte_at(DEFAULT_CONTEST_PROGRAM, 36), 0x71) << "speed_display_colour";
  EXPECT_EQ(byte_at(DEFAULT_CONTEST_PROGRAM, 51), 7) << "space_length";
}

TEST(DefaultContestProgramTest, TrapsF2AndInsert) {
  // Each trapped-key slot is five words, the key and a four-word sequence, ten bytes in all, from
  // offset 64 to 103. Only two rows are listed; the rest are zero-initialised, so slots 3 and 4
  // must be entirely zero.
  constexpr std::uint16_t TRAPPED[4][5] = {
      {0x3C00, 0x4100, 0x3C00, 0, 0},
      {0x5200, 0x3F00, 0x4000, 0x3C00, 0},
  };
  for (std::size_t t = 0; t < 4; ++t) {
    for (std::size_t word = 0; word < 5; ++word) {
      // As a worked offset, slot t=1, word 2 lies at 64 + 10 + 4 = 78.
      EXPECT_EQ(word_at(DEFAULT_CONTEST_PROGRAM, 64 + 10 * t + 2 * word), TRAPPED[t][word])
          << "trapped key #" << t + 1 << " word " << word;
    }
  }
}

TEST(DefaultContestProgramTest, InitSequencesHoldTheirKeysThenZeros) {
  constexpr std::uint16_t BKSP = 0x0008;
  // Four sequences of fifteen words, 30 bytes each, run from 104 to 223. Positions missing from an
  // initialiser row are zero, so each row also checks the zero fill after its last key. 0xFFFE
  // equals KEY_AFTER599, as the layout test below shows.
  constexpr std::uint16_t SEQUENCES[4][15] = {
      {0x2F00, 0x0032, 0x0032, 0x000D, 0x5500, BKSP, BKSP, BKSP, BKSP, BKSP, BKSP, BKSP, BKSP},
      {0xFFFE, 0x000D, 0x5900, BKSP, BKSP, BKSP, BKSP, BKSP, BKSP, BKSP, BKSP},
      {0x0035, 0x004E, 0x004E, 0x000D, 0x5A00, BKSP, BKSP, BKSP, BKSP, BKSP, BKSP, BKSP, BKSP},
      {0x0054, 0x0055, 0x0020, 0x0035, 0x004E, 0x004E, 0x000D},
  };
  for (std::size_t s = 0; s < 4; ++s) {
    for (std::size_t i = 0; i < 15; ++i) {
      // For example, sequence 3 (s=2), key 14 lies at 104 + 60 + 28 = 192.
      EXPECT_EQ(word_at(DEFAULT_CONTEST_PROGRAM, 104 + 30 * s + 2 * i), SEQUENCES[s][i])
          << "init sequence #" << s + 1 << " key " << i;
    }
  }
}

TEST(DefaultContestProgramTest, ProgramOptionsAreAllDefault) {
  // ByteRange names an inclusive span first..last whose bytes all hold one value.
  struct ByteRange {
    std::string_view fields;
    std::size_t first;
    std::size_t last;
    std::uint8_t value;
  };
  // The ranges cover 224 to 868 without gaps. The cw_settings_default word at 291 splits into low
  // byte 1 and high byte 0, and the table, user characters and key sequences behind it are all
  // zero.
  constexpr ByteRange RANGES[] = {
      {"monitor_type", 224, 225, 0xFF},
      {"callsign", 226, 241, 0x00},
      {"keyer_connection, disable_connection", 242, 253, 0xFF},
      {"exchange_after_599", 254, 261, 0x00},
      {"detect_599 .. wait_after_599", 262, 290, 0xFF},
      {"cw_settings_default, low byte", 291, 291, 0x01},
      {"cw_settings_default, high byte", 292, 292, 0x00},
      {"rest of cw_settings", 293, 868, 0x00},
  };
  for (const ByteRange& range : RANGES) {
    // last is inclusive, hence the <=.
    for (std::size_t offset = range.first; offset <= range.last; ++offset) {
      EXPECT_EQ(byte_at(DEFAULT_CONTEST_PROGRAM, offset), range.value) << range.fields << ", offset " << offset;
    }
  }
}

// Each field written alone into an empty record: its bytes land at the
// field's offset, low byte first even at odd offsets, and nowhere else.
TEST(ContestProgramLayoutTest, EachFieldLandsAtItsOffsetLowByteFirst) {
  // FieldCase holds a writer that sets one field, the offset where that field starts, and the
  // exact bytes it must produce there.
  struct FieldCase {
    std::string_view field;
    void (*write)(ContestProgramConfig&);
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
  };
  using R = ContestProgramConfig;
  // Values have distinct high and low bytes, so a swapped or shifted write shows; 0x0102 at 37
  // must give 0x02 then 0x01. Negative values such as -2 check that signed fields store 0xFE 0xFF.
  const FieldCase CASES[] = {
      {"program_name", [](R& r) { set_field_text(r.program_name, "N1MM"); }, 0, {'N', '1', 'M', 'M'}},
      {"speed_display_x", [](R& r) { r.speed_display_x = 255; }, 32, {0xFF, 0x00}},
      {"speed_display_y", [](R& r) { r.speed_display_y = -2; }, 34, {0xFE, 0xFF}},
      {"speed_display_colour", [](R& r) { r.speed_display_colour = 0x71; }, 36, {0x71}},
      {"speed_unit", [](R& r) { r.speed_unit = 0x0102; }, 37, {0x02, 0x01}},
      {"call_field_x", [](R& r) { r.call_field_x = 0x0304; }, 39, {0x04, 0x03}},
      {"clear_key", [](R& r) { r.clear_key = 0x6F00; }, 41, {0x00, 0x6F}},
      {"after_599_key", [](R& r) { r.after_599_key = 0x0506; }, 43, {0x06, 0x05}},
      {"uninstall_key", [](R& r) { r.uninstall_key = 0x0708; }, 45, {0x08, 0x07}},
      {"test_program_loaded", [](R& r) { r.test_program_loaded = 0x090A; }, 47, {0x0A, 0x09}},
      {"copy_spaces", [](R& r) { r.copy_spaces = 0x0B0C; }, 49, {0x0C, 0x0B}},
      {"space_length", [](R& r) { r.space_length = 15; }, 51, {0x0F}},
      {"space_key", [](R& r) { r.space_key = 0x0D0E; }, 52, {0x0E, 0x0D}},
      {"speed_down_key", [](R& r) { r.speed_down_key = 0x1011; }, 54, {0x11, 0x10}},
      {"speed_up_key", [](R& r) { r.speed_up_key = 0x1213; }, 56, {0x13, 0x12}},
      {"discard_key", [](R& r) { r.discard_key = 0x1415; }, 58, {0x15, 0x14}},
      {"confirmation_key", [](R& r) { r.confirmation_key = 0x4E2B; }, 60, {0x2B, 0x4E}},
      {"advance_after_599_key", [](R& r) { r.advance_after_599_key = 0x1617; }, 62, {0x17, 0x16}},
      {"trapped key #1", [](R& r) { r.trapped_keys[0].key = 0x1819; }, 64, {0x19, 0x18}},
      {"trapped key #1 sequence", [](R& r) { r.trapped_keys[0].sequence[0] = 0x1A1B; }, 66, {0x1B, 0x1A}},
      {"trapped key #4 last of sequence", [](R& r) { r.trapped_keys[3].sequence[3] = 0x1C1D; }, 102, {0x1D, 0x1C}},
      {"init sequence #1", [](R& r) { r.init_sequences[0][0] = 0x1E1F; }, 104, {0x1F, 0x1E}},
      {"init sequence #1 key 15", [](R& r) { r.init_sequences[0][14] = 0x2021; }, 132, {0x21, 0x20}},
      {"init sequence #2", [](R& r) { r.init_sequences[1][0] = 0x2223; }, 134, {0x23, 0x22}},
      {"init sequence #4 key 15", [](R& r) { r.init_sequences[3][14] = KEY_AFTER599; }, 222, {0xFE, 0xFF}},
      {"program monitor_type", [](R& r) { r.program_options.monitor_type = -1; }, 224, {0xFF, 0xFF}},
      {"program wait_after_599", [](R& r) { r.program_options.wait_after_599 = -1; }, 290, {0xFF}},
      {"program cw_settings_default",
       [](R& r) { r.program_options.cw_settings.cw_settings_default = 1; },
       291,
       {0x01, 0x00}},
      {"program last key of sequence 15",
       [](R& r) { r.program_options.cw_settings.key_sequences[15][7] = 0x2425; },
       867,
       {0x25, 0x24}},
  };
  for (const FieldCase& each : CASES) {
    SCOPED_TRACE(std::string(each.field));
    // The value-initialised record is all zero, so any non-zero byte outside the expected span is
    // a stray write.
    ContestProgramConfig record{};
    each.write(record);
    for (std::size_t offset = 0; offset < sizeof(ContestProgramConfig); ++offset) {
      // The expected span is [each.offset, each.offset + bytes.size()); speed_unit, for instance,
      // covers 37 and 38.
      const bool inside = offset >= each.offset && offset < each.offset + each.bytes.size();
      EXPECT_EQ(byte_at(record, offset), inside ? each.bytes[offset - each.offset] : 0) << "offset " << offset;
    }
  }
}

// Fifteen keys fill the sequence without a terminating zero; the next
// sequence, and after the fourth the program options, start right behind.
TEST(ContestProgramLayoutTest, AFullInitSequenceIsFollowedAtOnce) {
  ContestProgramConfig record{};
  for (int s = 0; s < INIT_SEQUENCE_COUNT; ++s) {
    // Every key of sequence s is 0x0101 * (s + 1), so both bytes of each word equal s + 1: 0x0101
    // for sequence 1 up to 0x0404 for sequence 4.
    for (int i = 0; i < INIT_SEQUENCE_LENGTH; ++i) record.init_sequences[s][i] = static_cast<KeyCode>(0x0101 * (s + 1));
  }
  for (std::size_t offset = 104; offset < 224; ++offset) {
    // Each sequence is 30 bytes. Offset 133 gives (133 - 104) / 30 = 0, the last byte of sequence
    // 1, and 134 gives 1.
    const auto s = (offset - 104) / 30;
    EXPECT_EQ(byte_at(record, offset), s + 1) << "offset " << offset;
  }
  // Byte 103, the end of the last trapped-key slot, and byte 224, the start of the program
  // options, stay zero, so no sequence spills over by even one byte.
  EXPECT_EQ(byte_at(record, 103), 0);
  EXPECT_EQ(byte_at(record, 224), 0);
}

}  // namespace
}  // namespace keytune
