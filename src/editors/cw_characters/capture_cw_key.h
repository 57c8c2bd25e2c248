#pragma once
// The window in which the user gives a CW character its key.
#include <cstdint>
#include <optional>

namespace keytune {

// Shows what the value types now and reads one key: Ctrl-X gives "NONE",
// Ctrl-Z lets the user enter a key sequence (the one the value refers to,
// or else the first free one of the working copy) and gives a reference to
// it, or "NONE" when it is left empty; every other key but Ctrl-C is the new
// value as read. None on Ctrl-C, and when Ctrl-Z finds no free sequence,
// after an error box that says so.
std::optional<std::uint16_t> capture_cw_key(std::uint16_t value);

}  // namespace keytune
