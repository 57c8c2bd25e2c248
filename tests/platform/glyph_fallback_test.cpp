/*
 * Checks the table that turns each code page 437 byte into one ASCII character for terminals that
 * cannot show the byte itself. Each case gives the character and whether it must be drawn from the
 * terminal's line-drawing set. The parameterised suites pin chosen bytes group by group. The two
 * plain tests then sweep all 256 bytes for printable output, and check that single-line box pieces
 * look the same as the real glyphs.
 */
#include "platform/glyph_fallback.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/cp437.h"
#include "support/ansi_model.h"

namespace keytune {
namespace {

// One row of the table under test: the input byte and the exact glyph expected for it,
// line-drawing flag included.
struct FallbackCase {
  std::uint8_t byte;
  FallbackGlyph glyph;
};

class FallbackGlyphs : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(FallbackGlyphs, ShowTheNearestCharacter) { EXPECT_EQ(fallback_glyph(GetParam().byte), GetParam().glyph); }

// Builds each case's test name from its byte, so byte 186 runs as "Byte186"; gtest needs the names
// to be unique within a suite, so a byte may appear only once per suite.
std::string byte_name(const ::testing::TestParamInfo<FallbackCase>& info) {
  return "Byte" + std::to_string(info.param.byte);
}

// Byte 0 and byte 255 come out as a blank, the same as the space byte 32, while printable ASCII
// comes out unchanged.
INSTANTIATE_TEST_SUITE_P(AsciiAndBlanks, FallbackGlyphs,
                         ::testing::Values(FallbackCase{0, {' ', false}}, FallbackCase{32, {' ', false}},
                                           FallbackCase{'A', {'A', false}}, FallbackCase{'~', {'~', false}},
                                           FallbackCase{255, {' ', false}}),
                         byte_name);

// Arrow and triangle bytes point the same way as the ASCII character chosen for them, and none of
// them uses the line-drawing set.
INSTANTIATE_TEST_SUITE_P(ArrowsAndTriangles, FallbackGlyphs,
                         ::testing::Values(FallbackCase{16, {'>', false}}, FallbackCase{17, {'<', false}},
                                           FallbackCase{24, {'^', false}}, FallbackCase{25, {'v', false}},
                                           FallbackCase{26, {'>', false}}, FallbackCase{27, {'<', false}},
                                           FallbackCase{30, {'^', false}}, FallbackCase{31, {'v', false}}),
                         byte_name);

// Double-line box pieces are drawn with the single-line piece of the same shape from the
// line-drawing set, so frames stay joined.
INSTANTIATE_TEST_SUITE_P(DoubleLinesAsSingle, FallbackGlyphs,
                         ::testing::Values(FallbackCase{186, {'x', true}}, FallbackCase{205, {'q', true}},
                                           FallbackCase{201, {'l', true}}, FallbackCase{187, {'k', true}},
                                           FallbackCase{200, {'m', true}}, FallbackCase{188, {'j', true}},
                                           FallbackCase{206, {'n', true}}, FallbackCase{181, {'u', true}},
                                           FallbackCase{199, {'t', true}}),
                         byte_name);

// The two shade bytes share one line-drawing character, while the block bytes fall back to a plain
// '#'.
INSTANTIATE_TEST_SUITE_P(ShadesAndBlocks, FallbackGlyphs,
                         ::testing::Values(FallbackCase{176, {'a', true}}, FallbackCase{178, {'a', true}},
                                           FallbackCase{219, {'#', false}}, FallbackCase{223, {'#', false}}),
                         byte_name);

INSTANTIATE_TEST_SUITE_P(AccentedLetters, FallbackGlyphs,
                         ::testing::Values(FallbackCase{128, {'C', false}}, FallbackCase{130, {'e', false}},
                                           FallbackCase{142, {'A', false}}, FallbackCase{154, {'U', false}},
                                           FallbackCase{164, {'n', false}}, FallbackCase{165, {'N', false}}),
                         byte_name);

// Bytes with no look-alike give '?'; unlike blanks, they are not turned into spaces.
INSTANTIATE_TEST_SUITE_P(NoNearCharacter, FallbackGlyphs,
                         ::testing::Values(FallbackCase{1, {'?', false}}, FallbackCase{127, {'?', false}},
                                           FallbackCase{224, {'?', false}}),
                         byte_name);

TEST(FallbackTable, IsAlwaysPrintableAsciiAndLineDrawingOnlyFromTheGraphicsRange) {
  // An int counter reaches 256 and ends the loop; a uint8_t counter would wrap to 0 and never
  // stop.
  for (int byte = 0; byte < 256; ++byte) {
    const FallbackGlyph glyph = fallback_glyph(static_cast<std::uint8_t>(byte));
    EXPECT_TRUE(glyph.character >= ' ' && glyph.character <= '~') << byte;
    // A line-drawing glyph must lie in 0x5F to 0x7E, the only characters the graphics set
    // replaces; outside it, the terminal would print the plain letter.
    EXPECT_TRUE(!glyph.line_drawing || (glyph.character >= 0x5F && glyph.character <= 0x7E)) << byte;
  }
}

TEST(FallbackTable, DrawsEverySingleLineBoxPieceAsItself) {
  // Only the single-line box pieces are listed here.
  for (const std::uint8_t byte : {179, 180, 191, 192, 193, 194, 195, 196, 197, 217, 218}) {
    const FallbackGlyph glyph = fallback_glyph(byte);
    ASSERT_TRUE(glyph.line_drawing) << int{byte};
    // The glyph the terminal shows for the fallback character must be the same glyph that the
    // UTF-8 form of the byte shows.
    EXPECT_EQ(testing::line_drawing_glyph(glyph.character), cp437_to_utf8(byte)) << int{byte};
  }
}

}  // namespace
}  // namespace keytune
