#pragma once
// Which codes are the normal characters, and the preparation of the decode
// table that every record passes through before it is written.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "config/cw_settings.h"
#include "config/morse_code.h"

namespace keytune {

// The 52 normal characters, shown and edited in place in the table view.
extern const std::array<MorseCode, 52> NORMAL_CW_CODES;

// The normal characters as the CW-character table shows them: four
// columns, each from the top down.
inline constexpr std::string_view CW_TABLE_COLUMN_0[] = {".",    "-",    "..",   ".-",   "-.",   "--",   "...",  "..-",
                                                         ".-.",  "-..",  ".--",  "--.",  "-.-",  "---",  "....", "...-",
                                                         "..-.", ".-..", "-...", ".--.", "--..", "-.-.", "-..-"};
inline constexpr std::string_view CW_TABLE_COLUMN_1[] = {".---",  "-.--",  "--.-",  "..--",  ".-.-",  "---.",
                                                         "----",  ".----", "..---", "...--", "....-", ".....",
                                                         "-....", "--...", "---..", "----.", "-----"};
inline constexpr std::string_view CW_TABLE_COLUMN_2[] = {"-..-.", "-...-", ".-.-.", "-.-.-", "-.--.", ".-..."};
inline constexpr std::string_view CW_TABLE_COLUMN_3[] = {"..--..", ".-.-.-", "-.-.-.", "--..--", "...-.-", "-....-"};
inline constexpr std::span<const std::string_view> CW_TABLE_COLUMNS[] = {CW_TABLE_COLUMN_0, CW_TABLE_COLUMN_1,
                                                                         CW_TABLE_COLUMN_2, CW_TABLE_COLUMN_3};

// cw_table indexes that belong to no normal character and to no error
// marker: cleared before the user-defined characters are entered again.
extern const std::array<std::uint8_t, 74> CLEARED_CW_CODES;

inline constexpr int SIX_DOTS_INDEX = 0;
inline constexpr int DOTS_DASH_DOT_INDEX = 66;  // ...-.

bool is_normal_cw_code(MorseCode code);

// Whether a normal character or a user-defined one refers to key sequence
// n: the entries that a save keeps, the others being cleared by the
// preparation below.
bool is_key_sequence_referred_to(const CwSettings& settings, int n);

// Frees key sequence n (all its keys 0) once no entry refers to it, so that
// a sequence nothing can reach does not count as in use.
void free_key_sequence_if_unreferred(CwSettings& settings, int n);

// Clears the table entries of deleted user characters, sets the two error
// markers and enters the user-defined characters of up to six elements.
void normalise_cw_table(CwSettings& settings);

}  // namespace keytune
