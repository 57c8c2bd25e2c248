#include "platform/rendition.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace keytune {
namespace {

struct LookCase {
  std::uint8_t attribute;
  int colours;
  std::string sgr_from_plain;  // what switches a freshly reset terminal to the attribute's look
};

class AttributeLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(AttributeLook, SwitchesFromAResetPenWithTheseCodes) {
  const LookCase& look = GetParam();
  EXPECT_EQ(sgr_change(Rendition{}, rendition_of(look.attribute, look.colours)), look.sgr_from_plain);
}

INSTANTIATE_TEST_SUITE_P(SixteenColours, AttributeLook, ::testing::Values(
    LookCase{0x07, 16, "\x1b[37;40m"},
    LookCase{0x1F, 16, "\x1b[97;44m"},
    LookCase{0x4E, 16, "\x1b[93;41m"},    // yellow is bright brown; red and blue swap places
    LookCase{0x13, 16, "\x1b[36;44m"},
    LookCase{0x25, 16, "\x1b[35;42m"},
    LookCase{0x60, 16, "\x1b[30;43m"},
    LookCase{0x8A, 16, "\x1b[5;92;40m"},
    LookCase{0x1F, 256, "\x1b[97;44m"}));

INSTANTIATE_TEST_SUITE_P(EightColours, AttributeLook, ::testing::Values(
    LookCase{0x17, 8, "\x1b[37;44m"},
    LookCase{0x1F, 8, "\x1b[1;37;44m"},
    LookCase{0x8C, 8, "\x1b[1;5;31;40m"}));

INSTANTIATE_TEST_SUITE_P(Monochrome, AttributeLook, ::testing::Values(
    LookCase{0x07, 2, ""},
    LookCase{0x70, 2, "\x1b[7m"},
    LookCase{0x0F, 2, "\x1b[1m"},
    LookCase{0x7F, 2, "\x1b[1;7m"},  // the bar over monochrome text
    LookCase{0x87, 2, "\x1b[5m"},
    LookCase{0xF0, 0, "\x1b[5;7m"},
    LookCase{0x1F, 2, "\x1b[1m"},    // the colour scheme's screen: blue stays plain
    LookCase{0x17, 2, ""},
    LookCase{0x4F, 2, "\x1b[1;7m"},  // its bar, error windows and edit fields reverse
    LookCase{0x47, 2, "\x1b[7m"},
    LookCase{0x20, 2, "\x1b[7m"}));  // its help bar

struct ChangeCase {
  std::uint8_t from;
  std::uint8_t to;
  int colours;
  std::string sgr;
};

class PenChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(PenChange, SendsOnlyWhatDiffersOrAShorterReset) {
  const ChangeCase& change = GetParam();
  EXPECT_EQ(sgr_change(rendition_of(change.from, change.colours), rendition_of(change.to, change.colours)), change.sgr);
}

INSTANTIATE_TEST_SUITE_P(Cases, PenChange, ::testing::Values(
    ChangeCase{0x1F, 0x1F, 16, ""},
    ChangeCase{0x1F, 0x4F, 16, "\x1b[41m"},
    ChangeCase{0x1F, 0x17, 16, "\x1b[37m"},
    ChangeCase{0x4F, 0x17, 16, "\x1b[37;44m"},
    ChangeCase{0x8F, 0x0F, 16, "\x1b[25m"},
    ChangeCase{0x1F, 0x17, 8, "\x1b[22m"},
    ChangeCase{0x1F, 0x14, 8, "\x1b[22;31m"},
    ChangeCase{0x0F, 0x07, 2, "\x1b[0m"},
    ChangeCase{0x8F, 0x07, 2, "\x1b[0m"},
    ChangeCase{0x8F, 0x87, 2, "\x1b[22m"},
    ChangeCase{0xFF, 0x70, 2, "\x1b[0;7m"}));

}  // namespace
}  // namespace keytune
