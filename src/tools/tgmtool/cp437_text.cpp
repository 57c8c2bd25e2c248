/*
 * Converts between the records' code page 437 bytes and UTF-8. One direction maps each byte
 * through cp437_to_utf8. The other decodes UTF-8 by hand into code points, maps each back through
 * unicode_to_cp437, and fails as a whole on any character without a byte.
 */
#include "tools/tgmtool/cp437_text.h"

#include <cstdint>

#include "platform/cp437.h"

namespace keytune::tgmtool {
namespace {

// The length of a UTF-8 sequence from its first byte, and the bits that
// byte gives.
struct Lead {
  std::size_t length;
  char32_t bits;
};

Lead lead_of(unsigned char byte) {
  if (byte < 0x80) return {1, byte};
  if (byte < 0xE0) return {2, byte & 0x1Fu};
  if (byte < 0xF0) return {3, byte & 0x0Fu};
  return {4, byte & 0x07u};
}

}  // namespace

std::string utf8_text(std::string_view cp437) {
  std::string text;
  for (const char byte : cp437) text += cp437_to_utf8(static_cast<std::uint8_t>(byte));
  return text;
}

std::optional<std::string> cp437_text(std::string_view utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size();) {
    const Lead lead = lead_of(static_cast<unsigned char>(utf8[i]));
    // A sequence cut off by the end of the text fails the whole conversion.
    if (i + lead.length > utf8.size()) return std::nullopt;
    char32_t code_point = lead.bits;
    for (std::size_t k = 1; k < lead.length; ++k) {
      // Each continuation byte adds its low six bits: for "é" (C3 A9), 0x03 << 6 | 0x29 gives
      // 0xE9.
      code_point = code_point << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    }
    i += lead.length;
    const std::optional<std::uint8_t> byte = code_point == 0 ? std::nullopt : unicode_to_cp437(code_point);
    if (!byte) return std::nullopt;
    bytes += static_cast<char>(*byte);
  }
  return bytes;
}

}  // namespace keytune::tgmtool
