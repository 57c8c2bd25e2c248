/*
 * Checks the SGR codes the rendition layer sends for text-mode attributes. Each case runs an
 * attribute byte and a colour count through rendition_of, then asks sgr_change for the codes that
 * lead from one rendition to another. AttributeLook starts from a default Rendition, so its
 * strings hold the whole look. PenChange starts from another attribute's rendition, so its strings
 * hold only what differs, or a reset when that is shorter. The suites are grouped by colour count:
 * sixteen or more, eight, and two or fewer.
 */
#include "platform/rendition.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace keytune {
namespace {

// One parameter row. case_name turns name into the test's name, so it must be unique within its
// suite and use only characters gtest accepts in test names.
struct LookCase {
  const char* name;
  std::uint8_t attribute;
  // Colour count handed to rendition_of. The case with 0 sits among the monochrome ones and
  // expects the monochrome result.
  int colours;
  std::string sgr_from_plain;  // what switches a freshly reset terminal to the attribute's look
};

class AttributeLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(AttributeLook, SwitchesFromAResetPenWithTheseCodes) {
  const LookCase& look = GetParam();
  // Rendition{} stands for the pen of a freshly reset terminal, so the expected string must build
  // the whole look from nothing.
  EXPECT_EQ(sgr_change(Rendition{}, rendition_of(look.attribute, look.colours)), look.sgr_from_plain);
}

std::string case_name(const ::testing::TestParamInfo<LookCase>& info) { return info.param.name; }

// Bright foregrounds use the 90-97 codes here. In 0x1F the low nibble F gives 97 and the high
// nibble 1 gives 44. Blink, bit 7 as 0x8A shows, puts 5 ahead of the colours. The 256-colour case
// expects the same string as 16 colours.
INSTANTIATE_TEST_SUITE_P(SixteenColours, AttributeLook,
                         ::testing::Values(LookCase{"LightGreyOnBlack", 0x07, 16, "\x1b[37;40m"},
                                           LookCase{"BrightWhiteOnBlue", 0x1F, 16, "\x1b[97;44m"},
                                           LookCase{"YellowOnRed", 0x4E, 16,
                                                    "\x1b[93;41m"},  // yellow is bright brown; red and blue swap places
                                           LookCase{"CyanOnBlue", 0x13, 16, "\x1b[36;44m"},
                                           LookCase{"MagentaOnGreen", 0x25, 16, "\x1b[35;42m"},
                                           LookCase{"BlackOnBrown", 0x60, 16, "\x1b[30;43m"},
                                           LookCase{"BlinkingBrightGreen", 0x8A, 16, "\x1b[5;92;40m"},
                                           LookCase{"MoreThanSixteen", 0x1F, 256, "\x1b[97;44m"}),
                         case_name);

// With eight colours the bright half of the foreground becomes bold over the plain colour code, so
// 0x1F gives 1;37;44 instead of 97;44. The codes come in the order bold, blink, foreground,
// background, as BlinkingBrightRed shows.
INSTANTIATE_TEST_SUITE_P(EightColours, AttributeLook,
                         ::testing::Values(LookCase{"LightGreyOnBlue", 0x17, 8, "\x1b[37;44m"},
                                           LookCase{"BrightAsBold", 0x1F, 8, "\x1b[1;37;44m"},
                                           LookCase{"BlinkingBrightRed", 0x8C, 8, "\x1b[1;5;31;40m"}),
                         case_name);

// As a monochrome display shows them: light backgrounds reverse, bright
// foregrounds bold, and nothing else, blink included.
INSTANTIATE_TEST_SUITE_P(Monochrome, AttributeLook,
                         ::testing::Values(LookCase{"Normal", 0x07, 2, ""}, LookCase{"Reverse", 0x70, 2, "\x1b[7m"},
                                           LookCase{"Bright", 0x0F, 2, "\x1b[1m"},
                                           LookCase{"BarOverBrightText", 0x7F, 2, "\x1b[1;7m"},
                                           LookCase{"BlinkIgnored", 0x87, 2, ""},
                                           LookCase{"BlinkingReverseWithoutColours", 0xF0, 0, "\x1b[7m"},
                                           LookCase{"ColourSchemeScreenBlueStaysPlain", 0x1F, 2, "\x1b[1m"},
                                           LookCase{"ColourSchemeValue", 0x17, 2, ""},
                                           LookCase{"ColourSchemeBarAndBoxesReverse", 0x4F, 2, "\x1b[1;7m"},
                                           LookCase{"ColourSchemeBarOverValues", 0x47, 2, "\x1b[7m"},
                                           LookCase{"ColourSchemeHelpBar", 0x20, 2, "\x1b[7m"}),
                         case_name);

// Both ends are given as attributes under one colour count, so each is a rendition a terminal of
// that count could show.
struct ChangeCase {
  const char* name;
  std::uint8_t from;
  std::uint8_t to;
  int colours;
  std::string sgr;
};

class PenChange : public ::testing::TestWithParam<ChangeCase> {};

// From a pen that is not reset, only the codes that differ may be sent, or a reset plus what is
// needed when that string is shorter.
TEST_P(PenChange, SendsOnlyWhatDiffersOrAShorterReset) {
  const ChangeCase& change = GetParam();
  EXPECT_EQ(sgr_change(rendition_of(change.from, change.colours), rendition_of(change.to, change.colours)), change.sgr);
}

// BlinkOff needs only 25. In BoldOffWithEightColours, 0x1F and 0x17 share colours on eight
// colours, so 22 alone drops the bold. In ResetIsShorter, "0" beats "22" by one character.
// MonochromeBoldOffOnTheBar keeps reverse, so "22" (two characters) beats "0;7" (three).
// MonochromeBoldOffReverseOn must also add reverse, so "0;7" beats "22;7".
INSTANTIATE_TEST_SUITE_P(Cases, PenChange,
                         ::testing::Values(ChangeCase{"Same", 0x1F, 0x1F, 16, ""},
                                           ChangeCase{"OnlyTheBackground", 0x1F, 0x4F, 16, "\x1b[41m"},
                                           ChangeCase{"OnlyTheForeground", 0x1F, 0x17, 16, "\x1b[37m"},
                                           ChangeCase{"BothColours", 0x4F, 0x17, 16, "\x1b[37;44m"},
                                           ChangeCase{"BlinkOff", 0x8F, 0x0F, 16, "\x1b[25m"},
                                           ChangeCase{"BoldOffWithEightColours", 0x1F, 0x17, 8, "\x1b[22m"},
                                           ChangeCase{"BoldOffAndAColour", 0x1F, 0x14, 8, "\x1b[22;31m"},
                                           ChangeCase{"ResetIsShorter", 0x0F, 0x07, 2, "\x1b[0m"},
                                           ChangeCase{"MonochromeBoldOffOnTheBar", 0x7F, 0x70, 2, "\x1b[22m"},
                                           ChangeCase{"MonochromeBoldOffReverseOn", 0x0F, 0x70, 2, "\x1b[0;7m"}),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace keytune
