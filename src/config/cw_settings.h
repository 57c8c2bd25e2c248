#pragma once
// The CW-character settings: which key each Morse code types. The same
// 578 bytes end USERCFG.TGM and the program-specific image of every
// contest-program file, and are copied, compared and replaced as one block.
#include <cstddef>
#include <cstdint>

#include "config/little_endian.h"
#include "config/morse_code.h"
#include "keys/key_code.h"

namespace keytune {

inline constexpr int CW_TABLE_ENTRIES = 128;
inline constexpr int USER_CW_CHAR_COUNT = 16;
inline constexpr int KEY_SEQUENCE_COUNT = 16;
inline constexpr int KEY_SEQUENCE_LENGTH = 8;

// cw_table entry i belongs to the code FIRST_TABLE_CODE + i: every code of
// at most six elements.
inline constexpr MorseCode FIRST_TABLE_CODE = 0xFF80;

// CW key values beside ordinary key codes.
inline constexpr std::uint16_t KEY_SEQ_REF = 0xFF00;  // + n: types key sequence n
inline constexpr std::uint16_t CW_ERROR_BUNCH_OF_DITS = 0x00FE;
inline constexpr std::uint16_t CW_ERROR_DOTS_DASH_DOT = 0x00FF;

struct UserCwChar {
  le_u16 code;  // MorseCode; 0 ends the list
  le_u16 key;   // CW key value
};

struct CwSettings {
  le_u16 cw_settings_default;  // nonzero: a program's settings come from USERCFG.TGM
  le_u16 cw_table[CW_TABLE_ENTRIES];
  UserCwChar user_cw_chars[USER_CW_CHAR_COUNT];
  le_u16 key_sequences[KEY_SEQUENCE_COUNT][KEY_SEQUENCE_LENGTH];  // KeyCodes, ended by 0 or after 8
};

static_assert(sizeof(UserCwChar) == 4);
static_assert(sizeof(CwSettings) == 578);
static_assert(offsetof(CwSettings, cw_table) == 0x045 - 0x043);
static_assert(offsetof(CwSettings, user_cw_chars) == 0x145 - 0x043);
static_assert(offsetof(CwSettings, key_sequences) == 0x185 - 0x043);

// Whether a CW key value types key sequence value - KEY_SEQ_REF.
constexpr bool is_key_sequence_ref(std::uint16_t value) {
  return value >= KEY_SEQ_REF && value < KEY_SEQ_REF + KEY_SEQUENCE_COUNT;
}

// The user-defined characters: those up to the first code 0, at most all 16.
constexpr int user_cw_char_count(const CwSettings& settings) {
  int count = 0;
  while (count < USER_CW_CHAR_COUNT && settings.user_cw_chars[count].code != 0) ++count;
  return count;
}

constexpr bool in_cw_table(MorseCode code) { return code >= FIRST_TABLE_CODE; }
constexpr int cw_table_index(MorseCode code) { return code - FIRST_TABLE_CODE; }
constexpr MorseCode cw_table_code(int index) { return static_cast<MorseCode>(FIRST_TABLE_CODE + index); }

}  // namespace keytune
