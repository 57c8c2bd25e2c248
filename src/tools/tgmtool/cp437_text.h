#pragma once
// The records hold code page 437 text; what tgmtool reads and writes is
// UTF-8. Each byte stands for the glyph KEYTUNE's screen shows for it.
#include <optional>
#include <string>
#include <string_view>

namespace keytune::tgmtool {

// Every byte as its glyph; no byte is dropped and no control character
// reaches the terminal.
std::string utf8_text(std::string_view cp437);

// The bytes of a valid UTF-8 text; none when a character has no byte, or
// for the character U+0000, which would end the text in a record.
std::optional<std::string> cp437_text(std::string_view utf8);

}  // namespace keytune::tgmtool
