/*
 * Checks the two-byte little-endian word types against one table of byte pairs. Assigning a value
 * must put the low byte in bytes[0] and the high byte in bytes[1]. Building a word from a stored
 * pair and converting it must give the table's unsigned and signed values, so the signed type
 * reads the same bits as two's complement.
 */
#include "config/little_endian.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace keytune {
namespace {

struct WordCase {
  std::uint8_t low;
  std::uint8_t high;
  std::uint16_t unsigned_value;
  std::int16_t signed_value;
};

// Each row pairs the stored low and high bytes with their unsigned and signed meaning. For
// example, 0x00,0x80 reads as 0x8000 unsigned and -32768 signed, and 0x01,0xFF reads as 0xFF01 and
// -255.
constexpr WordCase CASES[] = {
    {0x00, 0x00, 0x0000, 0},     {0x01, 0x00, 0x0001, 1},      {0x00, 0x01, 0x0100, 256},  {0x34, 0x12, 0x1234, 0x1234},
    {0xFF, 0x7F, 0x7FFF, 32767}, {0x00, 0x80, 0x8000, -32768}, {0xFE, 0xFF, 0xFFFE, -2},   {0xFF, 0xFF, 0xFFFF, -1},
    {0x80, 0x00, 0x0080, 128},   {0x2B, 0x4E, 0x4E2B, 0x4E2B}, {0x01, 0xFF, 0xFF01, -255},
};

TEST(LittleEndianTest, WritesTheLowByteFirst) {
  for (const WordCase& each : CASES) {
    // The trace names the value so that a failing row can be found among the eleven.
    SCOPED_TRACE(testing::Message() << "value 0x" << std::hex << each.unsigned_value);
    le_u16 unsigned_word{};
    unsigned_word = each.unsigned_value;
    EXPECT_EQ(unsigned_word.bytes[0], each.low);
    EXPECT_EQ(unsigned_word.bytes[1], each.high);
    le_i16 signed_word{};
    signed_word = each.signed_value;
    EXPECT_EQ(signed_word.bytes[0], each.low);
    EXPECT_EQ(signed_word.bytes[1], each.high);
  }
}

TEST(LittleEndianTest, ReadsStoredBytesAsSignedAndUnsignedValues) {
  for (const WordCase& each : CASES) {
    SCOPED_TRACE(testing::Message() << "bytes " << std::hex << +each.low << ' ' << +each.high);
    // Both words are built straight from the byte pair and then read only through the conversion
    // to the plain integer type.
    const le_u16 unsigned_word{{each.low, each.high}};
    const le_i16 signed_word{{each.low, each.high}};
    EXPECT_EQ(static_cast<std::uint16_t>(unsigned_word), each.unsigned_value);
    EXPECT_EQ(static_cast<std::int16_t>(signed_word), each.signed_value);
  }
}

}  // namespace
}  // namespace keytune
