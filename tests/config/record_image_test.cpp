/*
 * Checks the byte image of the two option records and the helpers for their fixed-size text
 * fields. Typed tests load random bytes into each record type. They require that image_bytes and a
 * plain memcpy give back exactly those bytes, even after copying the record. They also require
 * that images_differ notices a one-bit change at any offset. field_text reads up to a NUL or to
 * the end of the field. set_field_text cuts text to leave room for a NUL and changes no byte past
 * that NUL.
 */
#include "config/record_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "config/contest_program.h"
#include "config/global_options.h"
#include "support/record_bytes.h"

namespace keytune {
namespace {

// Empty fixture; it exists only so that the typed tests run once for each record type in Records.
template <typename Record>
class RecordImageTest : public testing::Test {};

using Records = testing::Types<GlobalOptions, ContestProgramConfig>;
TYPED_TEST_SUITE(RecordImageTest, Records);

// Fills sizeof(Record) bytes with uniform values from 0 to 255, so padding and every field get
// arbitrary contents.
template <typename Record>
std::array<std::byte, sizeof(Record)> random_image(std::mt19937& random) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::array<std::byte, sizeof(Record)> image{};
  for (auto& each : image) each = static_cast<std::byte>(byte(random));
  return image;
}

// Whatever bytes a file holds come out of the record unchanged, through a
// copy of the record too.
TYPED_TEST(RecordImageTest, AnyImageComesBackByteForByte) {
  // A fixed seed makes the 200 rounds the same on every run, so a failing round number can be
  // reproduced.
  std::mt19937 random(869645);
  for (int round = 0; round < 200; ++round) {
    const auto image = random_image<TypeParam>(random);
    TypeParam record;
    std::memcpy(&record, image.data(), image.size());
    // Comparing the copy instead of the record checks that copying carries every byte along,
    // padding included.
    const TypeParam copy = record;

    const auto bytes = image_bytes(copy);
    ASSERT_TRUE(std::equal(bytes.begin(), bytes.end(), image.begin())) << "round " << round;
    std::array<std::byte, sizeof(TypeParam)> written{};
    std::memcpy(written.data(), &copy, sizeof copy);
    // A raw memcpy of the copy must agree with image_bytes, so both ways of writing a record give
    // the same file bytes.
    ASSERT_EQ(written, image) << "round " << round;
  }
}

// Flipping the lowest bit at each offset in turn shows that images_differ looks at every byte, not
// just the named fields.
TYPED_TEST(RecordImageTest, ImagesDifferInAnySingleByte) {
  std::mt19937 random(2024);
  const auto image = random_image<TypeParam>(random);
  TypeParam record;
  std::memcpy(&record, image.data(), image.size());
  const TypeParam copy = record;
  EXPECT_FALSE(images_differ(record, copy));
  for (std::size_t offset = 0; offset < sizeof(TypeParam); ++offset) {
    TypeParam changed = record;
    image_bytes(changed)[offset] ^= std::byte{0x01};
    ASSERT_TRUE(images_differ(record, changed)) << "offset " << offset;
  }
}

TEST(FieldTextTest, EndsAtTheNul) {
  GlobalOptions options{};
  // The 15 bytes are "QQ0XYZ", a NUL and the garbage letters, ending with the literal's own NUL.
  // field_text must stop at the first NUL.
  std::memcpy(options.callsign, "QQ0XYZ\0GARBAGE", 15);
  EXPECT_EQ(field_text(options.callsign), "QQ0XYZ");
  EXPECT_EQ(field_text(options.exchange_after_599), "");
}

// A field filled to its end has no NUL; what lies behind it in the record
// is the next field and no part of the text.
TEST(FieldTextTest, ReadsAFieldWithoutNulOnlyWithinTheField) {
  GlobalOptions options{};
  // Filling the whole record with 'B' first means any read past the callsign's 16 bytes would show
  // up as extra 'B's.
  std::memset(&options, 'B', sizeof options);
  std::memset(options.callsign, 'A', sizeof options.callsign);
  EXPECT_EQ(field_text(options.callsign), std::string(16, 'A'));
  std::memset(options.exchange_after_599, '5', sizeof options.exchange_after_599);
  EXPECT_EQ(field_text(options.exchange_after_599), std::string(8, '5'));

  ContestProgramConfig record{};
  std::memset(&record, 'x', sizeof record);
  // program_name takes 32 bytes, so a record filled with 'x' must give exactly 32 of them.
  EXPECT_EQ(field_text(record.program_name), std::string(32, 'x'));
}

TEST(SetFieldTextTest, CutsTheTextToLeaveRoomForTheNul) {
  GlobalOptions options{};
  // The 0x5A fill makes any write outside the field visible in the bytes next to it.
  std::memset(&options, 0x5A, sizeof options);
  // 20 letters into the 16-byte callsign keep the first 15, "A" to "O", and the NUL goes in the
  // 16th byte. The bytes at 0x001 and 0x012, just outside the field, keep 0x5A.
  set_field_text(options.callsign, "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(bytes_at(options, 0x002, 16), std::string("ABCDEFGHIJKLMNO") + '\0');
  EXPECT_EQ(byte_at(options, 0x001), 0x5A);
  EXPECT_EQ(byte_at(options, 0x012), 0x5A);
  EXPECT_EQ(field_text(options.callsign), "ABCDEFGHIJKLMNO");

  ContestProgramConfig record{};
  // 31 characters are the most that fit: they fill bytes 0 to 30, and byte 31 gets the NUL.
  set_field_text(record.program_name, std::string(31, 'N'));
  EXPECT_EQ(byte_at(record, 30), 'N');
  EXPECT_EQ(byte_at(record, 31), 0);
}

// A shorter name written over a longer one leaves the old bytes behind the
// NUL; an empty text writes the first byte only.
TEST(SetFieldTextTest, LeavesTheBytesAfterTheNulAlone) {
  ContestProgramConfig record{};
  set_field_text(record.program_name, "CT 8.19 WITH A LONGER NAME");
  set_field_text(record.program_name, "N1MM");
  // "N1MM" and its NUL take bytes 0 to 4. Bytes 5 to 25 still hold "19 WITH A LONGER NAME" from
  // the old text. The old NUL and the value-initialised zeros fill the last 6 bytes.
  EXPECT_EQ(bytes_at(record, 0, 32), std::string("N1MM\0"
                                                 "19 WITH A LONGER NAME",
                                                 26) +
                                         std::string(6, '\0'));
  EXPECT_EQ(field_text(record.program_name), "N1MM");

  GlobalOptions options = DEFAULT_GLOBAL_OPTIONS;
  set_field_text(options.callsign, "");
  // The empty text writes only a NUL at 0x002. The rest of the default callsign stays behind it.
  EXPECT_EQ(bytes_at(options, 0x002, 16), std::string("\0Q0XYZ", 6) + std::string(10, '\0'));
  set_field_text(options.exchange_after_599, "5NN TU");
  set_field_text(options.exchange_after_599, "");
  EXPECT_EQ(bytes_at(options, 0x01E, 8), std::string("\0NN TU\0\0", 8));
}

}  // namespace
}  // namespace keytune
