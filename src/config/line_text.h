#pragma once
// A line built into a fixed buffer of the caller's: parts are copied as
// text, never read as a format, and whatever does not fit is cut, so the
// buffer always holds a terminated line.
#include <charconv>
#include <cstddef>
#include <string_view>

namespace keytune {

template <std::size_t Size>
class LineText {
  static_assert(Size > 0);

 public:
  explicit LineText(char (&buffer)[Size]) : buffer_(buffer) { buffer_[0] = '\0'; }

  LineText& append(std::string_view part) {
    const std::size_t room = Size - 1 - length_;
    const std::size_t count = part.size() < room ? part.size() : room;
    part.copy(buffer_ + length_, count);
    length_ += count;
    buffer_[length_] = '\0';
    return *this;
  }

  // In decimal, with a minus sign when negative.
  LineText& append_number(long number) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    return append(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
  }

  std::size_t length() const { return length_; }

 private:
  char (&buffer_)[Size];
  std::size_t length_ = 0;
};

}  // namespace keytune
