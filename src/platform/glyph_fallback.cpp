/*
 * Builds, at compile time, one 256-entry table that gives each code page 437 byte an ASCII
 * character, flagged where it is to be drawn from the DEC special graphics set, and answers each
 * byte by looking it up there. The table starts as '?' everywhere, then takes printable ASCII, the
 * Latin row, the box row and the special bytes, each later step overwriting the earlier ones.
 */
#include "platform/glyph_fallback.h"

#include <array>
#include <string_view>

namespace keytune {
namespace {

// Bytes 128-175 and their nearest ASCII letter or sign.
constexpr std::string_view LATIN = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--?\?!<>";

// Box drawing 179-218, double and mixed lines drawn as single ones.
constexpr std::string_view BOX = "xuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl";

struct Special {
  std::uint8_t byte;
  FallbackGlyph glyph;
};

constexpr Special SPECIALS[] = {
    {0, {' ', false}},   {4, {'`', true}},    {7, {'~', true}},    {16, {'>', false}},  {17, {'<', false}},
    {24, {'^', false}},  {25, {'v', false}},  {26, {'>', false}},  {27, {'<', false}},  {30, {'^', false}},
    {31, {'v', false}},  {176, {'a', true}},  {177, {'a', true}},  {178, {'a', true}},  {219, {'#', false}},
    {220, {'#', false}}, {221, {'#', false}}, {222, {'#', false}}, {223, {'#', false}}, {227, {'{', true}},
    {240, {'=', false}}, {241, {'g', true}},  {242, {'z', true}},  {243, {'y', true}},  {248, {'f', true}},
    {249, {'~', true}},  {250, {'~', true}},  {254, {'#', false}}, {255, {' ', false}},
};

constexpr std::array<FallbackGlyph, 256> build_table() {
  std::array<FallbackGlyph, 256> table{};
  table.fill({'?', false});
  // Bytes 32 to 126; 127 keeps '?'.
  for (std::size_t byte = 32; byte < 127; ++byte) table[byte] = {static_cast<char>(byte), false};
  for (std::size_t i = 0; i < LATIN.size(); ++i) table[128 + i] = {LATIN[i], false};
  for (std::size_t i = 0; i < BOX.size(); ++i) table[179 + i] = {BOX[i], true};
  // Must follow the LATIN loop, which would otherwise leave 156 as a plain letter.
  table[156] = {'}', true};  // the DEC set has the pound sign
  for (const Special& special : SPECIALS) table[special.byte] = special.glyph;
  return table;
}

constexpr std::array<FallbackGlyph, 256> TABLE = build_table();

// A string of the wrong length fails the build instead of spilling into the next range.
static_assert(LATIN.size() == 176 - 128);
static_assert(BOX.size() == 219 - 179);

}  // namespace

// Any uint8_t is below 256, so the index needs no check.
FallbackGlyph fallback_glyph(std::uint8_t byte) { return TABLE[byte]; }

}  // namespace keytune
