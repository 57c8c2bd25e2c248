#pragma once
// Reads a record through its file image, at the offsets of the file format,
// so that a test does not take the layout from the structures it checks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "config/record_image.h"

namespace keytune {

template <FileImage Record>
std::uint8_t byte_at(const Record& record, std::size_t offset) {
  return std::to_integer<std::uint8_t>(image_bytes(record)[offset]);
}

// The 16-bit word stored low byte first at offset.
template <FileImage Record>
std::uint16_t word_at(const Record& record, std::size_t offset) {
  return static_cast<std::uint16_t>(byte_at(record, offset) | byte_at(record, offset + 1) << 8);
}

// The whole image, as a file holding the record would hold it.
template <FileImage Record>
std::string image_string(const Record& record) {
  const auto bytes = image_bytes(record);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The bytes of a text field, all of them, NULs included.
template <FileImage Record>
std::string bytes_at(const Record& record, std::size_t offset, std::size_t size) {
  std::string text;
  for (std::size_t i = 0; i < size; ++i) text += static_cast<char>(byte_at(record, offset + i));
  return text;
}

}  // namespace keytune
