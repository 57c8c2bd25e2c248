/*
 * Lays the record out byte for byte as the file holds it, using little-endian field types with no
 * padding, so the record can be read and written as one image. The static_asserts pin each offset
 * and the total of 869 bytes, so any change of a field's type or of a count shows at compile time.
 * The constants give the counts of trapped keys, their sequences and the init sequences, and the
 * markers for options that are switched off.
 */
#pragma once
// The contest-program record (869 bytes): how Tonegram works with one
// contest-logging program, followed by that program's overrides of the
// global options. Several 16-bit fields lie at odd offsets.
#include <cstddef>
#include <cstdint>

#include "config/global_options.h"
#include "config/little_endian.h"

namespace keytune {

// These counts fix the layout: 4 trapped entries of 10 bytes fill offsets 64 to 104, and 4 init
// sequences of 15 two-byte keys fill 104 to 224.
inline constexpr int TRAPPED_KEY_COUNT = 4;
inline constexpr int TRAPPED_SEQUENCE_LENGTH = 4;
inline constexpr int INIT_SEQUENCE_COUNT = 4;
inline constexpr int INIT_SEQUENCE_LENGTH = 15;

// An x of 255 switches the option off; the other fields of that option are then ignored by the
// list.
inline constexpr std::int16_t SPEED_NOT_DISPLAYED = 255;  // in speed_display_x
inline constexpr std::int16_t CALL_FIELD_NOT_READ = 255;  // in call_field_x

struct TrappedKey {
  le_u16 key;                                // 0: the entry is unused
  le_u16 sequence[TRAPPED_SEQUENCE_LENGTH];  // ended by 0 or after 4 keys
};

struct ContestProgramConfig {
  char program_name[32];
  le_i16 speed_display_x;
  le_i16 speed_display_y;
  // This single byte is why speed_unit lands at the odd offset 37.
  std::uint8_t speed_display_colour;
  le_u16 speed_unit;  // 0 WPM, otherwise CPM
  le_i16 call_field_x;
  le_u16 clear_key;
  le_u16 after_599_key;
  le_u16 uninstall_key;
  le_u16 test_program_loaded;
  le_u16 copy_spaces;
  // This single byte brings space_key back to the even offset 52.
  std::uint8_t space_length;  // dits
  le_u16 space_key;
  le_u16 speed_down_key;
  le_u16 speed_up_key;
  le_u16 discard_key;
  le_u16 confirmation_key;
  le_u16 advance_after_599_key;
  TrappedKey trapped_keys[TRAPPED_KEY_COUNT];
  le_u16 init_sequences[INIT_SEQUENCE_COUNT][INIT_SEQUENCE_LENGTH];  // ended by 0 or after 15 keys
  // From offset 224 to the end: 869 - 224 gives the 645 bytes of a GlobalOptions.
  GlobalOptions program_options;
};

static_assert(sizeof(TrappedKey) == 10);
static_assert(sizeof(ContestProgramConfig) == 869);
static_assert(offsetof(ContestProgramConfig, speed_display_x) == 32);
static_assert(offsetof(ContestProgramConfig, speed_display_y) == 34);
static_assert(offsetof(ContestProgramConfig, speed_display_colour) == 36);
static_assert(offsetof(ContestProgramConfig, speed_unit) == 37);
static_assert(offsetof(ContestProgramConfig, call_field_x) == 39);
static_assert(offsetof(ContestProgramConfig, clear_key) == 41);
static_assert(offsetof(ContestProgramConfig, after_599_key) == 43);
static_assert(offsetof(ContestProgramConfig, uninstall_key) == 45);
static_assert(offsetof(ContestProgramConfig, test_program_loaded) == 47);
static_assert(offsetof(ContestProgramConfig, copy_spaces) == 49);
static_assert(offsetof(ContestProgramConfig, space_length) == 51);
static_assert(offsetof(ContestProgramConfig, space_key) == 52);
static_assert(offsetof(ContestProgramConfig, speed_down_key) == 54);
static_assert(offsetof(ContestProgramConfig, speed_up_key) == 56);
static_assert(offsetof(ContestProgramConfig, discard_key) == 58);
static_assert(offsetof(ContestProgramConfig, confirmation_key) == 60);
static_assert(offsetof(ContestProgramConfig, advance_after_599_key) == 62);
static_assert(offsetof(ContestProgramConfig, trapped_keys) == 64);
static_assert(offsetof(ContestProgramConfig, init_sequences) == 104);
static_assert(offsetof(ContestProgramConfig, program_options) == 224);
// The CW settings sit 67 bytes into the global options, hence at 291 here; their 578 bytes fill
// 291 to 869, the end of the record.
static_assert(offsetof(ContestProgramConfig, program_options) + offsetof(GlobalOptions, cw_settings) == 291);

extern const ContestProgramConfig DEFAULT_CONTEST_PROGRAM;

}  // namespace keytune
