/*
 * Drives the error, warning and confirmation boxes against a scripted terminal and checks what
 * they leave in text memory, the sounds they make and the keys they consume. Each test queues keys
 * with press or typed_ahead, calls one box function, then reads cells back with shown_text and
 * shown_attribute. A box with no key left to read throws ScriptEnded, so a test can look at the
 * screen and the sounds as they stand while the box waits. The fixture turns colour on and sets a
 * print colour, so a test can check that a box puts that colour back.
 */
#include "tui/message_box.h"

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "support/case_name.h"
#include "support/screen_test_fixture.h"
#include "support/shown_screen.h"
#include "tui/beep.h"
#include "tui/screen.h"
#include "tui/tui_state.h"
#include "tui/window.h"

namespace keytune::testing {
namespace {

constexpr char HORIZONTAL = '\xCD';

// Builds a run of count frame bytes; edge(20) on each side of " ERROR! ", plus the two corners,
// gives the 50-column top edge that spans columns 15-64.
std::string edge(int count) { return std::string(static_cast<std::size_t>(count), HORIZONTAL); }

// Each event is stamped with the scripted-clock time at which it was recorded; these helpers
// always sound a tone of 1000, so a beep reads as on, delay, off, with the off stamped at start
// plus delay.
SoundEvent tone_on_at(unsigned long at_ms) { return {SoundEvent::TONE_ON, 1000, at_ms}; }
SoundEvent tone_off_at(unsigned long at_ms) { return {SoundEvent::TONE_OFF, 0, at_ms}; }
SoundEvent delay_at(unsigned milliseconds, unsigned long at_ms) { return {SoundEvent::DELAY, milliseconds, at_ms}; }

class MessageBoxTest : public ScreenTest {
 protected:
  // Colour flag 1 picks the colour scheme whose attributes these tests expect; print colour 0x1E
  // is the value the restore test expects the box to put back.
  void SetUp() override {
    ScreenTest::SetUp();
    tui_state.colour_flag = 1;
    set_print_colour(0x1E);
  }
};

// One beep count and the exact event list it should produce.
struct BeepCase {
  std::uint16_t count;
  std::vector<SoundEvent> sounds;
};

class BeepTest : public MessageBoxTest, public ::testing::WithParamInterface<BeepCase> {};

TEST_P(BeepTest, SoundsTheTonesWithTheShortPausesBetween) {
  beep(GetParam().count);
  EXPECT_EQ(terminal.sounds(), GetParam().sounds);
}

// For count 3, each tone but the last lasts 200 ms and is followed by a 25 ms pause, and the last
// tone lasts 225 ms, so tones start at 0, 225 and 450 and the last ends at 675. A single beep is
// one 225 ms tone, and count 0 makes no sound.
INSTANTIATE_TEST_SUITE_P(
    Counts, BeepTest,
    ::testing::Values(BeepCase{0, {}}, BeepCase{1, {tone_on_at(0), delay_at(225, 0), tone_off_at(225)}},
                      BeepCase{3,
                               {tone_on_at(0), delay_at(200, 0), tone_off_at(200), delay_at(25, 200), tone_on_at(225),
                                delay_at(200, 225), tone_off_at(425), delay_at(25, 425), tone_on_at(450),
                                delay_at(225, 450), tone_off_at(675)}}),
    [](const auto& info) {
      return case_name({"count", std::to_string(info.param.count)});
    });

// Two tones: 200 ms, a 25 ms pause, then 225 ms, the same pattern as the count-3 case cut to two
// tones.
TEST_F(MessageBoxTest, ErrorBoxBeepsTwiceBeforeItWaitsForAKey) {
  // With no key to read the box stops at its wait, after all its sounds.
  EXPECT_THROW(error_box("No file"), ScriptEnded);
  EXPECT_EQ(terminal.sounds(),
            (std::vector<SoundEvent>{tone_on_at(0), delay_at(200, 0), tone_off_at(200), delay_at(25, 200),
                                     tone_on_at(225), delay_at(225, 225), tone_off_at(450)}));
}

// Notes the box's top edge as shown at the first delay, while the first tone sounds.
class FirstToneTerminal : public ScriptedTerminal {
 public:
  void delay(unsigned milliseconds) override {
    // Only the TONE_ON event has been recorded when the first delay starts, so size 1 picks that
    // moment. The row is read before the base call because that call records the DELAY and moves
    // the count to 2.
    if (sounds().size() == 1) top_edge_at_first_tone = shown_text(*this, 15, 10, 50);
    ScriptedTerminal::delay(milliseconds);
  }
  std::string top_edge_at_first_tone;
};

TEST_F(MessageBoxTest, TheBoxIsOnTheScreenWhileItBeeps) {
  FirstToneTerminal beeping;
  // The box draws and beeps through beeping; the fixture's terminal is attached again before the
  // checks, so later calls go back to it.
  attach_terminal(beeping);
  EXPECT_THROW(error_box("No file"), ScriptEnded);
  attach_terminal(terminal);
  // The full top edge is already shown during the first tone, so the box is on the screen before
  // it beeps, not after.
  EXPECT_EQ(beeping.top_edge_at_first_tone, '\xC9' + edge(20) + " ERROR! " + edge(20) + '\xBB');
}

TEST_F(MessageBoxTest, WarningBoxBeepsOnceBeforeItWaitsForAKey) {
  EXPECT_THROW(warning_box("Careful"), ScriptEnded);
  EXPECT_EQ(terminal.sounds(), (std::vector<SoundEvent>{tone_on_at(0), delay_at(225, 0), tone_off_at(225)}));
}

TEST_F(MessageBoxTest, ErrorBoxShowsTheMessageInItsWindowUntilAKey) {
  terminal.press("x");
  // The frame spans columns 15-64 and rows 10-14, and each message line starts at window column 1
  // (absolute 17). A line feed returns to window column 0, so the blank after the newline fills
  // that column and the second line lines up with the first.
  error_box("Cannot read USERCFG.TGM\n second line");

  // The same 50-column top edge the beeping test sees.
  EXPECT_EQ(shown_text(terminal, 15, 10, 50), '\xC9' + edge(20) + " ERROR! " + edge(20) + '\xBB');
  EXPECT_EQ(shown_text(terminal, 15, 14, 1), "\xC8");
  EXPECT_EQ(shown_text(terminal, 64, 14, 1), "\xBC");
  // The 23-character line sits between the blank at window column 0 (absolute 16) and a blank
  // after it.
  EXPECT_EQ(shown_text(terminal, 16, 11, 25), " Cannot read USERCFG.TGM ");
  EXPECT_EQ(shown_text(terminal, 16, 12, 13), " second line ");
  // Frame cells (15, 64) and interior cells (17, 40) of a message row share the same error
  // attribute.
  for (const int column : {15, 17, 40, 64}) {
    EXPECT_EQ(shown_attribute(terminal, column, 11), 0x4F) << column;
  }
  // The cursor waits at window column 1 of the row below the message.
  EXPECT_EQ(terminal.cursor_column, 17);
  EXPECT_EQ(terminal.cursor_row, 13);
  // The box has read its one key and nothing more.
  EXPECT_EQ(terminal.keys_left(), 0u);
}

TEST_F(MessageBoxTest, WarningBoxHasRoomForThreeLines) {
  terminal.press("x");
  // Three lines take rows 11-13, so the box grows one row to end at 15 and the cursor waits on row
  // 14. " WARNING! " is two characters longer than " ERROR! ", so each edge run is one byte
  // shorter.
  warning_box("one\n two\n three");
  EXPECT_EQ(shown_text(terminal, 15, 10, 50), '\xC9' + edge(19) + " WARNING! " + edge(19) + '\xBB');
  EXPECT_EQ(shown_text(terminal, 16, 13, 7), " three ");
  EXPECT_EQ(shown_text(terminal, 15, 15, 1), "\xC8");
  EXPECT_EQ(shown_attribute(terminal, 30, 15), 0x4F);
  EXPECT_EQ(terminal.cursor_row, 14);
}

TEST_F(MessageBoxTest, BoxesUseTheErrorWindowColourOfTheMonochromeScheme) {
  // Colour flag 0 selects the monochrome scheme; frame and interior both take its error attribute.
  tui_state.colour_flag = 0;
  terminal.press("x");
  error_box("mono");
  EXPECT_EQ(shown_attribute(terminal, 15, 10), 0x70);
  EXPECT_EQ(shown_attribute(terminal, 17, 11), 0x70);
}

TEST_F(MessageBoxTest, ErrorBoxRestoresTheScreenAndPrintColourButLeavesThePositionInside) {
  // Text under the box's rows and the cursor placed by console_goto let the test see the box save
  // and restore both.
  screen_print(0, 12, "underneath the box");
  console_goto(5, 6);
  const TextMemory before = text_memory();
  terminal.press("x");
  error_box("two\n lines");
  EXPECT_EQ(text_memory(), before);
  EXPECT_EQ(tui_state.screen.print_colour, 0x1E);
  // The print position stays window-relative to the closed box: (1, 2) is where the cursor waited
  // below the two message lines, absolute (17, 13).
  EXPECT_EQ(tui_state.screen.print_column, 1);
  EXPECT_EQ(tui_state.screen.print_row, 2);
  EXPECT_EQ(console_state().cursor_x, 5);
  EXPECT_EQ(console_state().cursor_y, 6);
  // The box closed the only window it opened.
  EXPECT_EQ(tui_state.windows.count, 0);
}

TEST_F(MessageBoxTest, AnExtendedKeyIsReadWhole) {
  // F1 is consumed in full as the box's answer, so the next read sees z rather than a leftover
  // part of F1.
  terminal.press({"F1", "z"});
  error_box("any key");
  EXPECT_EQ(key_read(), 'z');
}

// An error or a warning is answered by a key pressed after it appeared;
// the answer to a question may be typed ahead.
TEST_F(MessageBoxTest, OnlyErrorAndWarningBoxesDiscardTheKeysTypedAhead) {
  // Two keys are typed ahead and x is pressed after them; the error box drops the typed-ahead keys
  // and waits for x.
  terminal.typed_ahead({"y", "Enter"}).press("x");
  error_box("No file");
  terminal.typed_ahead({"Esc"}).press("x");
  warning_box("Too long");
  // y and Enter from the first box plus Esc from the second make 3 dropped keys.
  EXPECT_EQ(terminal.typed_ahead_dropped(), 3u);
  terminal.typed_ahead({"y"});
  // The typed-ahead y is kept and answers the confirm box.
  EXPECT_EQ(confirm_box(DefaultAnswer::NO, EscKey::CANCELS, "Confirm", "Sure? [y/N] "), Answer::YES);
  // Two discards, one per error or warning box; the confirm box made none.
  EXPECT_EQ(terminal.typed_ahead_discards(), 2u);
  EXPECT_EQ(terminal.keys_left(), 0u);
}

TEST_F(MessageBoxTest, TheMessageIsShownAsText) {
  terminal.press("x");
  error_box("File %s%n~\x01\xE9");
  // All 12 bytes appear from column 17 as they are. The byte after the tilde, at column 27, keeps
  // the box attribute, so a tilde in the message is not an attribute escape.
  EXPECT_EQ(shown_text(terminal, 17, 11, 12), "File %s%n~\x01\xE9");
  EXPECT_EQ(shown_attribute(terminal, 27, 11), 0x4F);
}

struct ConfirmCase {
  DefaultAnswer default_answer;
  EscKey esc;
  std::vector<std::string_view> keys;
  Answer answer;
  char echo;  // 0: nothing echoed
};

class ConfirmBoxTest : public MessageBoxTest, public ::testing::WithParamInterface<ConfirmCase> {};

// The question "Save? [Y/n]" fills window columns 1-11; the answer goes one
// blank after it, window column 13, absolute column 32.
TEST_P(ConfirmBoxTest, AnswersWithOneKey) {
  const ConfirmCase& c = GetParam();
  for (const std::string_view key : c.keys) terminal.press(key);
  const bool yes_by_default = c.default_answer == DefaultAnswer::YES;
  // Both questions are 11 characters, so the answer column is 32 either way.
  EXPECT_EQ(confirm_box(c.default_answer, c.esc, "Confirm", yes_by_default ? "Save? [Y/n]" : "Save? [y/N]"), c.answer);
  EXPECT_EQ(terminal.keys_left(), 0u);
  if (c.echo != 0) {
    // An answering key is echoed at column 32, after the blank at 31, and the only sound is a 100
    // ms pause with no tone.
    EXPECT_EQ(shown_text(terminal, 31, 11, 2), std::string(" ") + c.echo);
    EXPECT_EQ(terminal.sounds(), (std::vector<SoundEvent>{delay_at(100, 0)}));
  } else {
    // A cancel echoes nothing and leaves the cursor where the answer would have gone.
    EXPECT_EQ(shown_text(terminal, 31, 11, 2), "  ");
    EXPECT_EQ(terminal.cursor_column, 32);
    EXPECT_TRUE(terminal.sounds().empty());
  }
}

constexpr DefaultAnswer YES = DefaultAnswer::YES;
constexpr DefaultAnswer NO = DefaultAnswer::NO;
constexpr EscKey CANCELS = EscKey::CANCELS;
constexpr EscKey ANSWERS = EscKey::ANSWERS;

// With YES by default, n and N give NO, while y, q, Enter and Esc (where Esc answers) give YES;
// with NO by default, y and Y give YES. Each answering key, Enter and Esc included, is echoed as
// its byte.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConfirmBoxTest,
    ::testing::Values(
        ConfirmCase{YES, CANCELS, {"Enter"}, Answer::YES, '\r'}, ConfirmCase{YES, CANCELS, {"n"}, Answer::NO, 'n'},
        ConfirmCase{YES, CANCELS, {"N"}, Answer::NO, 'N'}, ConfirmCase{YES, CANCELS, {"y"}, Answer::YES, 'y'},
        ConfirmCase{YES, CANCELS, {"q"}, Answer::YES, 'q'}, ConfirmCase{YES, CANCELS, {"Esc"}, Answer::CANCELLED, 0},
        ConfirmCase{NO, CANCELS, {"Enter"}, Answer::NO, '\r'}, ConfirmCase{NO, CANCELS, {"y"}, Answer::YES, 'y'},
        ConfirmCase{NO, CANCELS, {"Y"}, Answer::YES, 'Y'}, ConfirmCase{NO, CANCELS, {"n"}, Answer::NO, 'n'},
        ConfirmCase{NO, CANCELS, {"Esc"}, Answer::CANCELLED, 0},
        // Where Esc does not cancel, it is an ordinary key.
        ConfirmCase{YES, ANSWERS, {"Esc"}, Answer::YES, '\x1B'}, ConfirmCase{NO, ANSWERS, {"Esc"}, Answer::NO, '\x1B'},
        ConfirmCase{NO, ANSWERS, {"Y"}, Answer::YES, 'Y'},
        // Arrow and function keys change nothing.
        ConfirmCase{NO, CANCELS, {"Up", "F1", "Down", "Alt-Y", "y"}, Answer::YES, 'y'},
        ConfirmCase{YES, CANCELS, {"Left", "F10", "Esc"}, Answer::CANCELLED, 0}),
    [](const auto& info) {
      return case_name({info.param.default_answer == YES ? "default_yes" : "default_no",
                        info.param.esc == CANCELS ? "esc_cancels" : "esc_answers", keys_name(info.param.keys)});
    });

TEST_F(MessageBoxTest, ConfirmBoxIsANormalWindowWithTheCallersTitle) {
  const TextMemory before = text_memory();
  terminal.press("y");
  confirm_box(DefaultAnswer::YES, EscKey::CANCELS, "Confirm", "Save changes in file USERCFG.TGM? [Y/n] ");
  // The frame spans columns 18-63: 1 + 17 + 9 + 18 + 1 = 46, so the right edge run is one byte
  // longer than the left.
  EXPECT_EQ(shown_text(terminal, 18, 10, 46), '\xC9' + edge(17) + " Confirm " + edge(18) + '\xBB');
  // The 40-character question, which ends in its own blank, starts at column 20 after the blank at
  // 19. The box adds one more blank, so y lands at 61, and a blank closes the interior at 62.
  EXPECT_EQ(shown_text(terminal, 19, 11, 44), " Save changes in file USERCFG.TGM? [Y/n]  y ");
  // Frame and interior use the normal window attribute rather than the error one.
  EXPECT_EQ(shown_attribute(terminal, 18, 10), 0x1B);
  EXPECT_EQ(shown_attribute(terminal, 40, 12), 0x1B);
  EXPECT_EQ(shown_text(terminal, 18, 14, 1), "\xC8");
  EXPECT_EQ(text_memory(), before);
  EXPECT_EQ(tui_state.windows.count, 0);
}

TEST_F(MessageBoxTest, ConfirmBoxShowsDataAsText) {
  terminal.press("n");
  confirm_box(DefaultAnswer::NO, EscKey::CANCELS, "Confirm", "Delete ~A%s? [y/N]");
  // From window column 1 (absolute 20): the 18-character question, a blank, then the answer, with
  // ~ and % shown as plain characters.
  EXPECT_EQ(shown_text(terminal, 20, 11, 20), "Delete ~A%s? [y/N] n");
}

// A question longer than the box has room for widens it about its middle,
// so that the frame stays whole and the answer lands inside it, one blank
// after the question, with a blank after it.
struct WideQuestionCase {
  const char* name;
  std::string_view question;
  int left;  // the frame's columns
  int right;
};

class WideQuestionTest : public MessageBoxTest, public ::testing::WithParamInterface<WideQuestionCase> {};

TEST_P(WideQuestionTest, WidensTheBoxAndKeepsTheAnswerInside) {
  const WideQuestionCase& c = GetParam();
  terminal.press("y");
  EXPECT_EQ(confirm_box(DefaultAnswer::NO, EscKey::CANCELS, "Confirm", c.question), Answer::YES);
  const int width = c.right - c.left + 1;
  const std::string top = shown_text(terminal, c.left, 10, width);
  EXPECT_EQ(top.front(), '\xC9');
  EXPECT_EQ(top.back(), '\xBB');
  EXPECT_NE(top.find(" Confirm "), std::string::npos);
  // question_end is the first column after the question, which follows the frame and one blank.
  // For OverwriteCt it is 15 + 2 + 45 = 62, so " y" takes 62-63 and 65 - 62 - 2 = 1 blank fills
  // column 64 before the frame.
  const int question_end = c.left + 2 + static_cast<int>(c.question.size());
  EXPECT_EQ(shown_text(terminal, c.left, 11, width),
            "\xBA " + std::string(c.question) + " y" +
                std::string(static_cast<std::size_t>(c.right - question_end - 2), ' ') + "\xBA");
  EXPECT_EQ(shown_text(terminal, c.left, 14, 1), "\xC8");
  EXPECT_EQ(shown_text(terminal, c.right, 14, 1), "\xBC");
  EXPECT_EQ(tui_state.windows.count, 0);
}

// The 51-character question needs 55 interior columns, 13-67: 6 more on the left and 5 on the
// right of the usual 19-62. As with the 3 and 2 of OverwriteCt, the odd extra column goes to the
// left. For JustFitting, question_end is 18 + 2 + 41 = 61, so y sits at 62 with no blank after it.
INSTANTIATE_TEST_SUITE_P(Questions, WideQuestionTest,
                         ::testing::Values(
                             // 45 characters: 49 columns inside, three more on the left and two on the right.
                             WideQuestionCase{"OverwriteCt", "File CT.TGM already exists! Overwrite? [y/N] ", 15, 65},
                             WideQuestionCase{"OverwriteAnEightCharacterName",
                                              "File MYCONTES.TGM already exists! Overwrite? [y/N] ", 12, 68},
                             // 41 characters still fit: the answer takes the last column of the box as ever.
                             WideQuestionCase{"JustFitting", "Save changes in file ABCDEFGH.TGM? [Y/n] ", 18, 63}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBoxTest, AMessageLineTooLongForTheBoxWidensIt) {
  terminal.press("x");
  const std::string line = "Error creating file " + std::string(40, 'X') + "!";  // 61 characters
  error_box(line);
  // 62 columns inside: 7 more than the 48 on the left, 7 on the right.
  EXPECT_EQ(shown_text(terminal, 8, 11, 64), "\xBA " + line + "\xBA");
  // A one-line message keeps the error box's rows, bottom at 14, while the frame moves from
  // columns 15-64 to 8-71.
  EXPECT_EQ(shown_text(terminal, 8, 10, 1), "\xC9");
  EXPECT_EQ(shown_text(terminal, 71, 14, 1), "\xBC");
}

}  // namespace
}  // namespace keytune::testing
