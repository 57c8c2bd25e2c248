#pragma once
// 16-bit numbers as the option files store them: two bytes, low byte first,
// with an alignment of 1, so that a record built from them has no padding
// and is its file image on every host.
#include <cstdint>

namespace keytune {

template <typename Value>
struct LittleEndian16 {
  static_assert(sizeof(Value) == 2);
  std::uint8_t bytes[2];

  constexpr operator Value() const {
    return static_cast<Value>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
  }
  constexpr LittleEndian16& operator=(Value value) {
    const auto raw = static_cast<std::uint16_t>(value);
    bytes[0] = static_cast<std::uint8_t>(raw & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(raw >> 8);
    return *this;
  }
};

using le_u16 = LittleEndian16<std::uint16_t>;
using le_i16 = LittleEndian16<std::int16_t>;

static_assert(sizeof(le_u16) == 2 && alignof(le_u16) == 1);
static_assert(sizeof(le_i16) == 2 && alignof(le_i16) == 1);

}  // namespace keytune
