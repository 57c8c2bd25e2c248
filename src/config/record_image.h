#pragma once
// A record is its file image: these give its bytes and read its text fields
// without ever looking past the field.
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>

namespace keytune {

template <typename Record>
concept FileImage = std::is_trivially_copyable_v<Record> && alignof(Record) == 1;

template <FileImage Record>
std::span<const std::byte, sizeof(Record)> image_bytes(const Record& record) {
  return std::span<const std::byte, sizeof(Record)>(reinterpret_cast<const std::byte*>(&record), sizeof(Record));
}

template <FileImage Record>
std::span<std::byte, sizeof(Record)> image_bytes(Record& record) {
  return std::span<std::byte, sizeof(Record)>(reinterpret_cast<std::byte*>(&record), sizeof(Record));
}

template <FileImage Record>
bool images_differ(const Record& a, const Record& b) {
  return std::memcmp(&a, &b, sizeof(Record)) != 0;
}

// The text of a field up to its NUL, or the whole field when it has none.
template <std::size_t Size>
std::string_view field_text(const char (&field)[Size]) {
  std::size_t length = 0;
  while (length < Size && field[length] != '\0') ++length;
  return std::string_view(field, length);
}

// Writes text into a field, cut to leave room for the NUL; the bytes after
// the NUL keep what they held.
template <std::size_t Size>
constexpr void set_field_text(char (&field)[Size], std::string_view text) {
  const std::size_t length = text.size() < Size - 1 ? text.size() : Size - 1;
  for (std::size_t i = 0; i < length; ++i) field[i] = text[i];
  field[length] = '\0';
}

}  // namespace keytune
