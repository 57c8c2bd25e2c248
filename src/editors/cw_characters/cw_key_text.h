#pragma once
// A CW key value as the table shows it.
#include <cstdint>

namespace keytune {

// A key by its name (whole, whatever maxlen); a reference to a key
// sequence of the editor's working copy by its keys, with runs of printable
// characters between double quotes and commas between the pieces, or
// "<KEY-SEQ.>" once that passes maxlen (at most 40); a value that refers to
// no sequence as "UNKNOWN". The text lives in a buffer that the next call
// overwrites.
const char* cw_key_text(std::uint16_t value, std::uint16_t maxlen);

}  // namespace keytune
