#pragma once
#include <string_view>

namespace keytune {

// Writes every byte to the descriptor, through interruptions and a full
// non-blocking terminal; gives up only on a real error. Async-signal-safe.
void write_all(int fd, std::string_view bytes);

}  // namespace keytune
