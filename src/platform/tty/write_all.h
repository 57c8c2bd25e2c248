#pragma once
// Writing bytes to the terminal: all of them, or what it takes in a while.
#include <chrono>
#include <string_view>

namespace keytune {

// Writes every byte to the descriptor, through interruptions and a full
// non-blocking terminal; gives up only on a real error. Async-signal-safe.
void write_all(int fd, std::string_view bytes);

// Writes what the terminal takes within `patience` and gives up on the
// rest, so that a terminal that reads nothing cannot hold the caller.
// Async-signal-safe.
void write_within(int fd, std::string_view bytes, std::chrono::milliseconds patience);

}  // namespace keytune
