#pragma once
// printf-style formatting that keeps apart the colour escapes of a format
// and the text of its arguments: "~" is an escape only where it stands in
// the format itself, so data that holds "~" is shown as it is.
#include <cstdarg>
#include <cstddef>

namespace keytune {

struct FormattedText {
  static constexpr std::size_t CAPACITY = 127;  // the 128-byte buffer of the screen output, less its zero
  unsigned char bytes[CAPACITY];
  bool is_attribute[CAPACITY];  // this byte followed a "~" of the format: an attribute, not a character
  std::size_t length = 0;
};

// Results longer than the capacity are cut. "%n" writes nothing.
void format_text(FormattedText& out, const char* format, va_list arguments);

}  // namespace keytune
