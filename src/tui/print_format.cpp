/*
 * Expands a printf-like format into a fixed buffer and flags the bytes that a "~" of the format
 * turned into attributes. format_text walks the format: plain bytes are appended, a "~" arms the
 * Writer, and a "%" goes to convert. convert parses flags, width, precision, length and
 * conversion, reads the argument in the matching type, and renders it through append_converted
 * with snprintf. Every byte reaches the FormattedText through Writer::append. Only the first byte
 * after an armed "~" is flagged, whether it comes from the format or from a converted argument,
 * and output stops at CAPACITY.
 */
#include "tui/print_format.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace keytune {
namespace {

class Writer {
 public:
  // Only length is reset, so the bytes and flags past it keep whatever they held.
  explicit Writer(FormattedText& out) : out_(out) { out_.length = 0; }

  void escape_next() { escape_pending_ = true; }
  bool escape_pending() const { return escape_pending_; }

  // Each byte takes the pending flag and then clears it, so "~ab" flags 'a' only. Bytes beyond
  // CAPACITY are dropped silently, and a pending flag on a dropped byte survives.
  void append(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count && out_.length < FormattedText::CAPACITY; ++i) {
      out_.bytes[out_.length] = static_cast<unsigned char>(bytes[i]);
      out_.is_attribute[out_.length] = escape_pending_;
      escape_pending_ = false;
      ++out_.length;
    }
  }

 private:
  FormattedText& out_;
  bool escape_pending_ = false;
};

// The arguments are taken in the types that the conversion names, exactly as
// the standard formatted print would take them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
template <typename Value>
void append_converted(Writer& writer, const std::string& spec, const int* star_values, int star_count, Value value) {
  // snprintf returns the length it would have produced, not what fitted. A 200-character result
  // returns 200, yet only 127 bytes are in piece, so the min below limits the copy to the buffer.
  char piece[FormattedText::CAPACITY + 1];
  int written = 0;
  // Star values go before the value in the order they appeared, just as a variadic printf would
  // consume them. At most two stars are possible, one for width and one for precision.
  if (star_count == 0) written = std::snprintf(piece, sizeof piece, spec.c_str(), value);
  if (star_count == 1) written = std::snprintf(piece, sizeof piece, spec.c_str(), star_values[0], value);
  if (star_count == 2)
    written = std::snprintf(piece, sizeof piece, spec.c_str(), star_values[0], star_values[1], value);
  // A negative result means an encoding error and zero means empty output; neither appends
  // anything.
  if (written <= 0) return;
  writer.append(piece, std::min(static_cast<std::size_t>(written), sizeof piece - 1));
}
#pragma GCC diagnostic pop

// Parses one conversion starting after its "%"; returns where the format goes on.
const char* convert(Writer& writer, const char* at, va_list& arguments) {
  std::string spec = "%";
  int star_values[2];
  int star_count = 0;
  while (std::strchr("-+ #0", *at) != nullptr && *at != '\0') spec += *at++;
  // A star reads its int argument now, in format order. Digits are copied into spec for snprintf
  // to read again.
  const auto width_or_precision = [&] {
    if (*at == '*') {
      star_values[star_count++] = va_arg(arguments, int);
      spec += *at++;
    }
    while (*at >= '0' && *at <= '9') spec += *at++;
  };
  width_or_precision();
  if (*at == '.') {
    spec += *at++;
    width_or_precision();
  }
  std::string length;
  while (*at != '\0' && std::strchr("hlLqjzt", *at) != nullptr) length += *at++;
  const char conversion = *at;
  // A format ending inside a conversion returns at the terminator: the outer loop ends and none of
  // the partial spec is written.
  if (conversion == '\0') return at;
  spec += length;
  spec += conversion;
  const bool is_long = length == "l";
  const bool is_long_long = length == "ll" || length == "q";
  const bool is_size = length == "z" || length == "j" || length == "t";
  switch (conversion) {
    // "%%" writes one "%", ignoring any flags or width.
    case '%': writer.append("%", 1); break;
    case 'd':
    case 'i':
      if (is_long)
        append_converted(writer, spec, star_values, star_count, va_arg(arguments, long));
      else if (is_long_long)
        append_converted(writer, spec, star_values, star_count, va_arg(arguments, long long));
      else if (is_size)
        append_converted(writer, spec, star_values, star_count, va_arg(arguments, std::intmax_t));
      else
        append_converted(writer, spec, star_values, star_count, va_arg(arguments, int));
      break;
    case 'u':
    case 'o':
    case 'x':
    case 'X':
      if (is_long)
        append_converted(writer, spec, star_values, star_count, va_arg(arguments, unsigned long));
      else if (is_long_long)
        append_converted(writer, spec, star_values, star_count, va_arg(arguments, unsigned long long));
      else if (is_size)
        append_converted(writer, spec, star_values, star_count, va_arg(arguments, std::uintmax_t));
      else
        append_converted(writer, spec, star_values, star_count, va_arg(arguments, unsigned));
      break;
    case 'c':
      // wint_t is narrower than int on Windows, so it arrives promoted.
      if (is_long)
        append_converted(writer, spec, star_values, star_count, static_cast<wint_t>(va_arg(arguments, int)));
      else
        append_converted(writer, spec, star_values, star_count, va_arg(arguments, int));
      break;
    case 's': {
      if (is_long) {
        append_converted(writer, spec, star_values, star_count, va_arg(arguments, const wchar_t*));
        break;
      }
      const char* text = va_arg(arguments, const char*);
      // A null string pointer prints as an empty string.
      append_converted(writer, spec, star_values, star_count, text != nullptr ? text : "");
      break;
    }
    case 'p': append_converted(writer, spec, star_values, star_count, va_arg(arguments, void*)); break;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
      if (length == "L")
        append_converted(writer, spec, star_values, star_count, va_arg(arguments, long double));
      else
        append_converted(writer, spec, star_values, star_count, va_arg(arguments, double));
      break;
    // The pointer is consumed to keep the following arguments aligned, but nothing is stored
    // through it.
    case 'n': (void)va_arg(arguments, void*); break;
    // An unknown conversion is shown as its own text, so "%5y" appears as "%5y". Any star
    // arguments have already been consumed.
    default: writer.append(spec.data(), spec.size()); break;
  }
  // Resumes just after the conversion letter.
  return at + 1;
}

}  // namespace

// Walks a copy of the list, so the caller's va_list is left untouched and must still be ended by
// the caller.
void format_text(FormattedText& out, const char* format, va_list arguments) {
  Writer writer(out);
  va_list walk;
  va_copy(walk, arguments);
  for (const char* at = format; *at != '\0';) {
    if (*at == '%') {
      at = convert(writer, at + 1, walk);
    } else if (*at == '~' && !writer.escape_pending()) {
      writer.escape_next();
      ++at;
    } else {
      writer.append(at++, 1);
    }
  }
  va_end(walk);
}

}  // namespace keytune
