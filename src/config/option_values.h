#pragma once
// What the fields of the records hold and which numbers the editors take:
// one home for the editors, their help and tgmtool's check.
#include <cstdint>

namespace keytune {

// A range of numbers, both ends included.
struct ValueRange {
  long lowest;
  long highest;
  constexpr bool contains(long value) const { return value >= lowest && value <= highest; }
};

// A PortConnection: its kind, its number (0-3 for LPT1-LPT4 or COM1-COM4),
// and the input signal, by its bit in the port's status register.
inline constexpr std::int16_t PORT_NOT_CONNECTED = 0;
inline constexpr std::int16_t PORT_LPT = 1;
inline constexpr std::int16_t PORT_COM = 2;  // and every other kind but the DEFAULT marker
inline constexpr int PORTS_PER_KIND = 4;
inline constexpr ValueRange LPT_PINS{3, 7};  // ERROR, SLCT, PAPER, ACK, BUSY
inline constexpr ValueRange COM_PINS{4, 7};  // CTS, DSR, RI, DCD

// The parts of the CQ call that "CQ TEST"-detection looks for: a start
// and an end, each one of three, stored as end x 4 + start. They apply
// while the detection holds CQ_PARTS_SHOWN (ON).
inline constexpr unsigned CQ_PART_CHOICES = 3;
inline constexpr int CQ_PARTS_SHOWN = 1;
constexpr unsigned cq_start(std::uint16_t parts) { return parts & 3U; }
constexpr unsigned cq_end(std::uint16_t parts) { return (parts >> 2) & 3U; }
constexpr std::uint16_t cq_parts(unsigned start, unsigned end) { return static_cast<std::uint16_t>(end * 4 + start); }

// Error actions: None, Clear call, Reset variables.
inline constexpr ValueRange ERROR_ACTIONS{0, 2};

// The numbers the editors take.
inline constexpr ValueRange WAIT_AFTER_599_DITS{0, 32};
inline constexpr ValueRange INIT_DELAY_TICKS{1, 182};  // 50 to 10000 ms as entered
inline constexpr ValueRange CW_SPEED_WPM{12, 50};
inline constexpr ValueRange SPACE_LENGTH_DITS{4, 15};
// What the number fields of the contest-program editor hold: three
// characters for a screen column, two for a row, a minus sign included.
inline constexpr ValueRange SCREEN_COLUMN_ENTRY{-99, 999};
inline constexpr ValueRange SCREEN_ROW_ENTRY{-9, 99};

// What the editors offer for an option that holds its DEFAULT marker.
inline constexpr long OFFERED_WAIT_AFTER_599_DITS = 7;
inline constexpr long OFFERED_INIT_DELAY_MS = 210;
inline constexpr long OFFERED_CW_SPEED_WPM = 28;

}  // namespace keytune
