/*
 * Runs three choice boxes in turn: port, then the pin list for that port's kind, then polarity.
 * Each box opens on the entry that matches the stored connection. Nothing is written until all
 * three are answered, so a cancel at any step leaves the connection as it was, and choosing NONE
 * writes only the port kind. The port list is NONE, then the LPT entries, then the COM entries,
 * and initial_port and select_connection map between that index and the stored kind and number.
 */
#include "editors/global_options/select_connection.h"

#include <cstdint>
#include <optional>

#include "config/option_values.h"
#include "tui/choice_box.h"

namespace keytune {
namespace {

constexpr char PORTS[][CHOICE_ITEM_SIZE] = {"NONE", "LPT1", "LPT2", "LPT3", "LPT4", "COM1", "COM2", "COM3", "COM4"};
constexpr char LPT_PIN_NAMES[][CHOICE_ITEM_SIZE] = {"ERROR-pin (no. 15)", "SLCT-pin (no. 13)", "PAPER-pin (no. 12)",
                                                    "ACK-pin (no. 10)", "BUSY-pin (no. 11)"};
constexpr char COM_PIN_NAMES[][CHOICE_ITEM_SIZE] = {"CTS-pin (no. 5)", "DSR-pin (no. 6)", "RI-pin (no. 22)",
                                                    "DCD-pin (no. 8)"};
constexpr char POLARITIES[][CHOICE_ITEM_SIZE] = {"0=ON, 1=OFF", "0=OFF, 1=ON"};

constexpr std::int16_t NOT_CONNECTED = PORT_NOT_CONNECTED;
constexpr std::int16_t LPT = PORT_LPT;
constexpr std::int16_t COM = PORT_COM;
constexpr auto FIRST_LPT_PIN = static_cast<std::uint8_t>(LPT_PINS.lowest);  // ERROR
constexpr auto FIRST_COM_PIN = static_cast<std::uint8_t>(COM_PINS.lowest);  // CTS
constexpr std::uint16_t SLCT_ENTRY = 1;
// The pin tables must have one name for each pin code from lowest to highest, because a list index
// plus the first pin code is what gets stored as the pin.
static_assert(std::size(LPT_PIN_NAMES) == LPT_PINS.highest - LPT_PINS.lowest + 1);
static_assert(std::size(COM_PIN_NAMES) == COM_PINS.highest - COM_PINS.lowest + 1);

template <std::size_t Count>
constexpr std::uint16_t count_of(const char (&)[Count][CHOICE_ITEM_SIZE]) {
  return static_cast<std::uint16_t>(Count);
}

std::uint16_t initial_port(const PortConnection& connection) {
  const std::uint16_t number = connection.port_number;
  // A stored number of PORTS_PER_KIND or more, or a kind that is neither LPT nor COM, opens the
  // list on NONE.
  if (number >= PORTS_PER_KIND) return 0;
  // LPT number 0 opens on entry 1, "LPT1"; COM entries start after NONE and all the LPT entries.
  if (connection.port_kind == LPT) return static_cast<std::uint16_t>(1 + number);
  if (connection.port_kind == COM) return static_cast<std::uint16_t>(1 + PORTS_PER_KIND + number);
  return 0;
}

// The pin entry that shows the stored pin, unless the stored port is of the
// other kind or the pin is not offered for this kind.
std::uint16_t initial_pin(const PortConnection& connection, std::int16_t kind) {
  const std::int16_t other_kind = kind == LPT ? COM : LPT;
  const std::uint8_t first = kind == LPT ? FIRST_LPT_PIN : FIRST_COM_PIN;
  // The fallback is the SLCT entry for LPT and the first entry (CTS) for COM.
  const std::uint16_t fallback = kind == LPT ? SLCT_ENTRY : 0;
  const std::uint16_t count = kind == LPT ? count_of(LPT_PIN_NAMES) : count_of(COM_PIN_NAMES);
  if (connection.port_kind == other_kind) return fallback;
  // A pin below this kind's first code, or past its last name, can't be shown, so the list opens
  // on the fallback instead.
  if (connection.pin < first || connection.pin >= first + count) return fallback;
  return static_cast<std::uint16_t>(connection.pin - first);
}

}  // namespace

bool select_connection(PortConnection& connection) {
  const std::optional<std::uint16_t> port =
      choice_box(PORTS, count_of(PORTS), "Select the port", initial_port(connection));
  if (!port) return false;
  if (*port == 0) {
    // The number, pin and polarity are kept for a later choice of a port.
    connection.port_kind = NOT_CONNECTED;
    return true;
  }
  // Entries 1 to PORTS_PER_KIND are LPT ports; the rest are COM ports, numbered from 0 once the
  // NONE entry and the LPT entries are taken off.
  const bool lpt = *port <= PORTS_PER_KIND;
  const std::int16_t kind = lpt ? LPT : COM;
  const auto number = static_cast<std::uint16_t>(lpt ? *port - 1 : *port - 1 - PORTS_PER_KIND);

  const std::optional<std::uint16_t> pin =
      lpt ? choice_box(LPT_PIN_NAMES, count_of(LPT_PIN_NAMES), "Select the pin", initial_pin(connection, LPT))
          : choice_box(COM_PIN_NAMES, count_of(COM_PIN_NAMES), "Select the pin", initial_pin(connection, COM));
  if (!pin) return false;

  // Any stored polarity but 1 highlights the first entry.
  const std::optional<std::uint16_t> polarity =
      choice_box(POLARITIES, count_of(POLARITIES), "Select the polarity", connection.polarity == 1 ? 1 : 0);
  if (!polarity) return false;

  // The fields are written only after the last box, so all four change together or not at all.
  connection.port_kind = kind;
  connection.port_number = number;
  // The list index becomes a pin code again: index 1 in the LPT list is stored as FIRST_LPT_PIN +
  // 1.
  connection.pin = static_cast<std::uint8_t>(*pin + (lpt ? FIRST_LPT_PIN : FIRST_COM_PIN));
  connection.polarity = static_cast<std::uint8_t>(*polarity);
  return true;
}

}  // namespace keytune
