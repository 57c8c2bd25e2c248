#include "platform/win32/console_screen.h"

#include <gtest/gtest.h>

namespace keytune {
namespace {

struct AttributeCase {
  std::uint8_t dos;
  WORD colour;
  WORD without_colour;
};

// The console's attribute bits are the PC's: with colour they pass as they
// are, blink bit included; without, as a monochrome display shows them.
TEST(ConsoleAttributeTest, ColoursAsTheyAreOrGreyOnBlack) {
  constexpr AttributeCase CASES[] = {
      {0x1F, 0x1F, 0x0F},  // the colour scheme's screen: bright on blue
      {0x17, 0x17, 0x07},  // a value: grey on blue
      {0x1E, 0x1E, 0x0F},  // the heading: yellow on blue
      {0x20, 0x20, 0x70},  // a help bar: black on green
      {0x4F, 0x4F, 0x70},  // an error window: bright on red
      {0x47, 0x47, 0x70},  // a bar over a value
      {0x07, 0x07, 0x07},  // the monochrome scheme's help bar
      {0x0F, 0x0F, 0x0F}, {0x70, 0x70, 0x70}, {0x7F, 0x7F, 0x70},
      {0x00, 0x00, 0x07}, {0x9F, 0x9F, 0x0F},  // blink: a bright background on the console
  };
  for (const AttributeCase& each : CASES) {
    SCOPED_TRACE(testing::Message() << "attribute 0x" << std::hex << int{each.dos});
    EXPECT_EQ(console_attribute(each.dos, true), each.colour);
    EXPECT_EQ(console_attribute(each.dos, false), each.without_colour);
  }
}

}  // namespace
}  // namespace keytune
