/*
 * Tests the CW decode-table code: the NORMAL_CW_CODES and CLEARED_CW_CODES lists,
 * is_normal_cw_code, and normalise_cw_table, which prepares the 128-entry table of a CwSettings
 * region. Codes are built from dot-dash texts with morse_by_shifting, and a code minus 0xFF80
 * gives its table index, so the expectations are written as Morse texts rather than raw numbers.
 * normalise_cw_table is checked on the default global options and contest program, on hand-built
 * user-character cases, and against a byte-level model on random regions, and a second call must
 * change nothing. Outside the table, every byte of the region must survive.
 */
#include "config/cw_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/contest_program.h"
#include "config/global_options.h"
#include "config/record_image.h"
#include "support/morse_by_shifting.h"
#include "support/record_bytes.h"

namespace keytune {
namespace {

// These five- and six-element codes count as normal on top of all 30 codes of one to four elements
// (2 + 4 + 8 + 16). With 16 + 6 more, that gives the 52 asserted below.
constexpr std::string_view NORMAL_FIVE[] = {
    ".----", "..---", "...--", "....-", ".....", "-....", "--...", "---..",
    "----.", "-----", "-..-.", "-...-", ".-.-.", "-.-.-", "-.--.", ".-...",
};
constexpr std::string_view NORMAL_SIX[] = {"..--..", ".-.-.-", "-.-.-.", "--..--", "...-.-", "-....-"};

// normalise_cw_table sets the entries of these codes to 0. With the two element-less indexes they
// make 15 + 57 + 2 = 74.
constexpr std::string_view CLEARED_FIVE[] = {
    "..-..", "..-.-", "..--.", ".-..-", ".-.--", ".--..", ".--.-", ".---.",
    "-..--", "-.-..", "-.---", "--..-", "--.-.", "--.--", "---.-",
};
constexpr std::string_view CLEARED_SIX[] = {
    ".....-", "....-.", "....--", "...-..", "...--.", "...---", "..-...", "..-..-", "..-.-.", "..-.--",
    "..--.-", "..---.", "..----", ".-....", ".-...-", ".-..-.", ".-..--", ".-.-..", ".-.--.", ".-.---",
    ".--...", ".--..-", ".--.-.", ".--.--", ".---..", ".---.-", ".----.", ".-----", "-.....", "-...-.",
    "-...--", "-..-..", "-..-.-", "-..--.", "-..---", "-.-...", "-.-..-", "-.-.--", "-.--..", "-.--.-",
    "-.---.", "-.----", "--....", "--...-", "--..-.", "--.-..", "--.-.-", "--.--.", "--.---", "---...",
    "---..-", "---.-.", "---.--", "----..", "----.-", "-----.", "------",
};
// No dot-dash text here produces these two indexes. The test treats both as cleared; 126 is the
// index of the code 0xFFFE, and 127 that of 0xFFFF.
constexpr int NO_ELEMENT_INDEX = 126;
constexpr int NO_CODE_INDEX = 127;

// Codes of up to six elements lie at or above 0xFF80; ----.- is 0xFFBD, entry 61. Longer codes,
// such as the eight-element 0xFEAD among the defaults, would give a negative index.
int index_of(std::string_view text) { return morse_by_shifting(text) - 0xFF80; }

std::vector<MorseCode> expected_normal_codes() {
  std::vector<MorseCode> codes;
  // Each pattern's bits are read most significant first, with a set bit meaning a dash; length 2,
  // pattern 1 gives ".-".
  for (int length = 1; length <= 4; ++length) {
    for (unsigned pattern = 0; pattern < 1u << length; ++pattern) {
      std::string text;
      for (int i = length - 1; i >= 0; --i) text += (pattern >> i & 1) != 0 ? '-' : '.';
      codes.push_back(morse_by_shifting(text));
    }
  }
  for (const std::string_view text : NORMAL_FIVE) codes.push_back(morse_by_shifting(text));
  for (const std::string_view text : NORMAL_SIX) codes.push_back(morse_by_shifting(text));
  // The list is sorted so it can be compared with the sorted NORMAL_CW_CODES and searched with
  // binary_search.
  std::sort(codes.begin(), codes.end());
  return codes;
}

std::vector<int> expected_cleared_indexes() {
  std::vector<int> indexes{NO_ELEMENT_INDEX, NO_CODE_INDEX};
  for (const std::string_view text : CLEARED_FIVE) indexes.push_back(index_of(text));
  for (const std::string_view text : CLEARED_SIX) indexes.push_back(index_of(text));
  std::sort(indexes.begin(), indexes.end());
  return indexes;
}

TEST(CwCodeListTest, NormalCodesAreAllOfOneToFourElementsAndTheListedLongerOnes) {
  const std::vector<MorseCode> expected = expected_normal_codes();
  ASSERT_EQ(expected.size(), 52u);
  std::vector<MorseCode> actual(NORMAL_CW_CODES.begin(), NORMAL_CW_CODES.end());
  std::sort(actual.begin(), actual.end());
  EXPECT_EQ(actual, expected);
}

TEST(CwCodeListTest, IsNormalAnswersForEveryCode) {
  const std::vector<MorseCode> normal = expected_normal_codes();
  // The counter is unsigned so the loop can pass 0xFFFF and stop. ASSERT ends the test at the
  // first wrong answer instead of reporting up to 65536 failures.
  for (unsigned code = 0; code <= 0xFFFF; ++code) {
    const bool expected = std::binary_search(normal.begin(), normal.end(), code);
    ASSERT_EQ(is_normal_cw_code(static_cast<MorseCode>(code)), expected) << std::hex << code;
  }
}

TEST(CwCodeListTest, ClearedCodesAreTheListedOnesAndTheTwoWithoutElements) {
  const std::vector<int> expected = expected_cleared_indexes();
  ASSERT_EQ(expected.size(), 74u);
  std::vector<int> actual(CLEARED_CW_CODES.begin(), CLEARED_CW_CODES.end());
  std::sort(actual.begin(), actual.end());
  EXPECT_EQ(actual, expected);
}

// Every table entry is a normal character, a cleared entry or one of the two
// markers, and only one of them.
TEST(CwCodeListTest, NormalClearedAndMarkersShareTheTableWithoutOverlap) {
  // A multiset makes an index claimed twice show up with a count of 2.
  std::multiset<int> owners(CLEARED_CW_CODES.begin(), CLEARED_CW_CODES.end());
  for (const MorseCode code : NORMAL_CW_CODES) owners.insert(code - 0xFF80);
  // Six dots and ...-. are the two marker entries, neither normal nor cleared. 52 + 74 + 2 = 128
  // then fills each entry exactly once.
  owners.insert(index_of("......"));
  owners.insert(index_of("...-."));
  for (int index = 0; index < CW_TABLE_ENTRIES; ++index) EXPECT_EQ(owners.count(index), 1u) << "entry " << index;
  EXPECT_EQ(owners.size(), 128u);
  EXPECT_EQ(SIX_DOTS_INDEX, index_of("......"));
  EXPECT_EQ(DOTS_DASH_DOT_INDEX, index_of("...-."));
}

// Offsets inside the 578-byte region.
constexpr std::size_t TABLE_OFFSET = 2;
// The table holds 128 two-byte entries from offset 2, so it ends at 258. The sixteen four-byte
// user characters start there, and the key sequences follow at 258 + 64 = 322.
constexpr std::size_t USER_CHARS_OFFSET = 258;

// Entry index is the little-endian word at 2 + 2 * index in the region.
std::uint16_t table_entry(const CwSettings& settings, int index) {
  return word_at(settings, TABLE_OFFSET + 2 * static_cast<std::size_t>(index));
}

// The table entries whose word differs between two regions.
std::vector<int> changed_entries(const CwSettings& before, const CwSettings& after) {
  std::vector<int> changed;
  for (int index = 0; index < CW_TABLE_ENTRIES; ++index) {
    if (table_entry(before, index) != table_entry(after, index)) changed.push_back(index);
  }
  return changed;
}

// Everything of the region but the table: the DEFAULT word, the user-defined
// characters and the key sequences.
void expect_all_but_the_table_kept(const CwSettings& before, const CwSettings& after) {
  const auto old_bytes = image_bytes(before);
  const auto new_bytes = image_bytes(after);
  for (std::size_t offset = 0; offset < sizeof(CwSettings); ++offset) {
    // Bytes 2 to 257 are the table and are skipped.
    if (offset >= TABLE_OFFSET && offset < USER_CHARS_OFFSET) continue;
    EXPECT_EQ(old_bytes[offset], new_bytes[offset]) << "region offset " << offset;
  }
}

TEST(NormaliseCwTableTest, ChangesTwoWordsOfTheDefaultGlobalOptions) {
  GlobalOptions options = DEFAULT_GLOBAL_OPTIONS;
  normalise_cw_table(options.cw_settings);

  // Against the defaults only two entries change. Entry 0 (six dots) gains its marker, and entry
  // 61 takes the key of the one default user character short enough to reach the table. Entry 66
  // (...-.) already holds 0x00FF, and the cleared entries already hold 0.
  EXPECT_EQ(changed_entries(DEFAULT_GLOBAL_OPTIONS.cw_settings, options.cw_settings), (std::vector<int>{0, 61}));
  // 0x045 is the table offset in GlobalOptions: cw_settings starts at 0x043, and the two-byte
  // DEFAULT word comes first.
  EXPECT_EQ(word_at(options, 0x045 + 2 * 0), 0x00FE);
  EXPECT_EQ(word_at(options, 0x045 + 2 * 61), 0xFF03);  // ----.- types sequence 3
  EXPECT_EQ(word_at(options, 0x045 + 2 * 66), 0x00FF);
  // Outside the table not a byte of the record changes.
  const auto old_bytes = image_bytes(DEFAULT_GLOBAL_OPTIONS);
  const auto new_bytes = image_bytes(options);
  for (std::size_t offset = 0; offset < sizeof(GlobalOptions); ++offset) {
    // 0x045 to 0x144 is the 256-byte table.
    if (offset >= 0x045 && offset < 0x145) continue;
    EXPECT_EQ(old_bytes[offset], new_bytes[offset]) << "offset 0x" << std::hex << offset;
  }
}

// The default contest program region has an all-zero table and no user characters, so normalising
// writes only the two markers.
TEST(NormaliseCwTableTest, LeavesOnlyTheMarkersInTheDefaultContestProgramRegion) {
  ContestProgramConfig record = DEFAULT_CONTEST_PROGRAM;
  normalise_cw_table(record.program_options.cw_settings);

  // Bytes 0 to 290 precede cw_settings and must stay as they were.
  for (std::size_t offset = 0; offset < 291; ++offset) {
    EXPECT_EQ(byte_at(record, offset), byte_at(DEFAULT_CONTEST_PROGRAM, offset)) << "offset " << offset;
  }
  EXPECT_EQ(word_at(record, 291), 1);
  // The table starts 2 bytes into the region, which begins at 291.
  constexpr std::size_t TABLE = 293;
  for (std::size_t offset = TABLE; offset < 869; offset += 2) {
    const std::size_t entry = (offset - TABLE) / 2;
    const std::uint16_t expected = entry == 0 ? 0x00FE : entry == 66 ? 0x00FF : 0;
    EXPECT_EQ(word_at(record, offset), expected) << "offset " << offset;
  }
}

// A region whose table holds a stale key in every entry, so that what the
// preparation clears and what it keeps both show.
constexpr std::uint16_t STALE = 0x1234;

// The DEFAULT word and all 128 key-sequence words are given distinct non-zero values, so
// expect_all_but_the_table_kept catches any write outside the table. user_cw_chars stays zero,
// which reads as an empty list.
CwSettings region_with_stale_table() {
  CwSettings settings{};
  settings.cw_settings_default = 7;
  for (auto& entry : settings.cw_table) entry = STALE;
  for (int n = 0; n < KEY_SEQUENCE_COUNT; ++n) {
    for (int i = 0; i < KEY_SEQUENCE_LENGTH; ++i) {
      // For example, sequence 2, key 3 gets 0x0100 + 16 + 3 = 0x0113.
      settings.key_sequences[n][i] = static_cast<KeyCode>(0x0100 + n * 8 + i);
    }
  }
  return settings;
}

// The table that the preparation makes of a stale one without user-defined
// characters, with the given entries set on top.
using TableEntries = std::vector<std::pair<int, std::uint16_t>>;

// The expected table keeps the stale key at normal indexes, sets cleared indexes to 0 and the
// markers to 0x00FE and 0x00FF. The given entries then go on top in list order.
std::array<std::uint16_t, CW_TABLE_ENTRIES> prepared_stale_table(const TableEntries& set) {
  std::array<std::uint16_t, CW_TABLE_ENTRIES> table{};
  table.fill(STALE);
  for (const int index : expected_cleared_indexes()) table[static_cast<std::size_t>(index)] = 0;
  table[static_cast<std::size_t>(index_of("......"))] = 0x00FE;
  table[static_cast<std::size_t>(index_of("...-."))] = 0x00FF;
  for (const auto& [index, key] : set) table[static_cast<std::size_t>(index)] = key;
  return table;
}

struct UserChar {
  MorseCode code;
  std::uint16_t key;
};

struct UserCharCase {
  std::string_view what;
  std::vector<UserChar> chars;
  TableEntries entries;
};

TEST(NormaliseCwTableTest, EntersTheUserCharactersOfUpToSixElements) {
  const auto code = [](std::string_view text) { return morse_by_shifting(text); };
  // Each case lists the user characters put into the region and the entries they must leave over
  // the prepared stale table. A later character with the same code overwrites an earlier one, and
  // a key of 0 still overwrites. Codes below 0xFF80 are skipped, such as seven or more elements or
  // 0xFF7F. Code 0 ends the list.
  const UserCharCase CASES[] = {
      {"no user characters: stale keys cleared, normal ones kept", {}, {}},
      {"six elements", {{code("-.-.--"), '!'}}, {{index_of("-.-.--"), '!'}}},
      {"five elements", {{code("..-.."), 0xFF05}}, {{index_of("..-.."), 0xFF05}}},
      {"the later of two with one code wins",
       {{code(".....-"), 'A'}, {code("..-.-"), 'C'}, {code(".....-"), 'B'}},
       {{index_of(".....-"), 'B'}, {index_of("..-.-"), 'C'}}},
      {"six dots replaces its marker", {{code("......"), 'X'}}, {{index_of("......"), 'X'}}},
      {"...-. replaces its marker", {{code("...-."), 0xFF02}}, {{index_of("...-."), 0xFF02}}},
      {"one element overwrites the normal entry", {{code("."), 'Z'}}, {{index_of("."), 'Z'}}},
      {"four elements overwrite the normal entry", {{code("--.-"), 0x3C00}}, {{index_of("--.-"), 0x3C00}}},
      {"a normal code of six elements", {{code("-....-"), '-'}}, {{index_of("-....-"), '-'}}},
      {"a user key of 0 clears a normal entry", {{code("-.-."), 0}}, {{index_of("-.-."), 0}}},
      {"seven or more elements touch nothing",
       {{code("......."), 'A'}, {code("-.-.--.-"), 0xFF00}, {code("--------------"), 'B'}, {0xFF7F, 'C'}},
       {}},
      {"the code of no element sets entry 126", {{0xFFFE, 'N'}}, {{NO_ELEMENT_INDEX, 'N'}}},
      {"the walk stops at the first code 0",
       {{code("..-.."), 'A'}, {0, 'Q'}, {code("..-.-"), 'B'}, {code("."), 'C'}},
       {{index_of("..-.."), 'A'}}},
  };
  for (const UserCharCase& each : CASES) {
    SCOPED_TRACE(std::string(each.what));
    CwSettings settings = region_with_stale_table();
    // Characters fill the slots from 0, and the untouched slots keep code 0, which ends the list.
    for (std::size_t k = 0; k < each.chars.size(); ++k) {
      settings.user_cw_chars[k].code = each.chars[k].code;
      settings.user_cw_chars[k].key = each.chars[k].key;
    }
    const CwSettings before = settings;
    normalise_cw_table(settings);

    const auto expected = prepared_stale_table(each.entries);
    for (int index = 0; index < CW_TABLE_ENTRIES; ++index) {
      EXPECT_EQ(table_entry(settings, index), expected[static_cast<std::size_t>(index)]) << "entry " << index;
    }
    expect_all_but_the_table_kept(before, settings);
  }
}

// A full list has no terminating entry; the key sequences follow it and
// must not be read as a seventeenth character.
TEST(NormaliseCwTableTest, ReadsAtMostSixteenUserCharacters) {
  CwSettings settings = region_with_stale_table();
  TableEntries entries;
  // All sixteen slots are used with distinct six-element cleared codes and keys 'a' to 'p'.
  for (int k = 0; k < USER_CW_CHAR_COUNT; ++k) {
    const auto key = static_cast<std::uint16_t>('a' + k);
    settings.user_cw_chars[k].code = morse_by_shifting(CLEARED_SIX[k]);
    settings.user_cw_chars[k].key = key;
    entries.emplace_back(index_of(CLEARED_SIX[k]), key);
  }
  // key_sequences[0] directly follows the list, so its first two words look like a seventeenth
  // (code, key) pair. It must be ignored, leaving that cleared entry at 0.
  settings.key_sequences[0][0] = morse_by_shifting(CLEARED_SIX[16]);
  settings.key_sequences[0][1] = 0x4242;
  normalise_cw_table(settings);

  const auto expected = prepared_stale_table(entries);
  for (int index = 0; index < CW_TABLE_ENTRIES; ++index) {
    EXPECT_EQ(table_entry(settings, index), expected[static_cast<std::size_t>(index)]) << "entry " << index;
  }
  EXPECT_EQ(table_entry(settings, index_of(CLEARED_SIX[16])), 0);
}

TEST(NormaliseCwTableTest, ClearsTheKeyOfARemovedUserCharacter) {
  CwSettings settings{};
  settings.user_cw_chars[0].code = morse_by_shifting("-.-.--");
  settings.user_cw_chars[0].key = 'W';
  settings.user_cw_chars[1].code = morse_by_shifting("..-..");
  settings.user_cw_chars[1].key = 'V';
  normalise_cw_table(settings);
  ASSERT_EQ(table_entry(settings, index_of("-.-.--")), 'W');

  // Deleting the first character moves the second one up.
  settings.user_cw_chars[0] = settings.user_cw_chars[1];
  settings.user_cw_chars[1].code = 0;
  settings.user_cw_chars[1].key = 0;
  normalise_cw_table(settings);
  EXPECT_EQ(table_entry(settings, index_of("-.-.--")), 0);
  EXPECT_EQ(table_entry(settings, index_of("..-..")), 'V');
}

// The preparation as the algorithm states it, on the bytes of a region.
std::array<std::byte, sizeof(CwSettings)> prepared_by_model(std::array<std::byte, sizeof(CwSettings)> bytes) {
  // The region is rebuilt byte by byte: clear the listed entries, set the markers, then walk up to
  // 16 four-byte (code, key) pairs. The walk stops at code 0 and enters only codes of at least
  // 0xFF80.
  const auto put = [&bytes](std::size_t offset, std::uint16_t word) {
    bytes[offset] = static_cast<std::byte>(word & 0xFF);
    bytes[offset + 1] = static_cast<std::byte>(word >> 8);
  };
  const auto get = [&bytes](std::size_t offset) {
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(bytes[offset]) |
                                      std::to_integer<unsigned>(bytes[offset + 1]) << 8);
  };
  for (const int index : expected_cleared_indexes()) put(TABLE_OFFSET + 2 * static_cast<std::size_t>(index), 0);
  put(TABLE_OFFSET + 2 * static_cast<std::size_t>(index_of("......")), 0x00FE);
  put(TABLE_OFFSET + 2 * static_cast<std::size_t>(index_of("...-.")), 0x00FF);
  for (std::size_t k = 0; k < 16; ++k) {
    const std::uint16_t code = get(USER_CHARS_OFFSET + 4 * k);
    if (code == 0) break;
    // For example, code 0xFFBD writes its key at offset 2 + 2 * 61 = 124.
    if (code >= 0xFF80) put(TABLE_OFFSET + 2 * (code - 0xFF80u), get(USER_CHARS_OFFSET + 4 * k + 2));
  }
  return bytes;
}

TEST(NormaliseCwTableTest, MatchesTheAlgorithmOnRandomRegionsAndIsIdempotent) {
  // A fixed seed makes the 300 rounds repeat identically, so a failing round can be rerun.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> table_index(0, CW_TABLE_ENTRIES - 1);
  std::uniform_int_distribution<int> choice(0, 19);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    std::array<std::byte, sizeof(CwSettings)> bytes{};
    for (auto& each : bytes) each = static_cast<std::byte>(byte(random));
    // Mostly codes that reach the table, some longer ones, now and then the end of the list.
    for (std::size_t k = 0; k < 16; ++k) {
      // Pick 0 (1 in 20) ends the list. Picks 1 to 3 give an arbitrary 16-bit code, usually below
      // 0xFF80. The rest give a code that reaches the table.
      const int pick = choice(random);
      const auto code = pick == 0  ? std::uint16_t{0}
                        : pick < 4 ? static_cast<std::uint16_t>(byte(random) << 8 | byte(random))
                                   : static_cast<std::uint16_t>(0xFF80 + table_index(random));
      bytes[USER_CHARS_OFFSET + 4 * k] = static_cast<std::byte>(code & 0xFF);
      bytes[USER_CHARS_OFFSET + 4 * k + 1] = static_cast<std::byte>(code >> 8);
    }
    CwSettings settings;
    // The region is copied from the random bytes exactly, including its DEFAULT word, the stale
    // table and the key sequences the model must leave alone.
    std::memcpy(&settings, bytes.data(), bytes.size());
    normalise_cw_table(settings);

    const auto expected = prepared_by_model(bytes);
    const auto actual = image_bytes(settings);
    ASSERT_TRUE(std::equal(actual.begin(), actual.end(), expected.begin()));
    // A second call must give an identical image. The cleared entries and markers are rewritten
    // with the same values, and the same user characters win again.
    const CwSettings once = settings;
    normalise_cw_table(settings);
    ASSERT_FALSE(images_differ(once, settings));
  }
}

TEST(NormaliseCwTableTest, NormalisingTheDefaultsTwiceEqualsOnce) {
  GlobalOptions options = DEFAULT_GLOBAL_OPTIONS;
  normalise_cw_table(options.cw_settings);
  const GlobalOptions once = options;
  normalise_cw_table(options.cw_settings);
  EXPECT_FALSE(images_differ(once, options));

  ContestProgramConfig record = DEFAULT_CONTEST_PROGRAM;
  normalise_cw_table(record.program_options.cw_settings);
  const ContestProgramConfig record_once = record;
  normalise_cw_table(record.program_options.cw_settings);
  EXPECT_FALSE(images_differ(record_once, record));
}

}  // namespace
}  // namespace keytune
