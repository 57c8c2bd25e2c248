// The dialog boxes as the user meets them on the real terminal, opened over
// the top-level menu by the dialog program: frames in UTF-8 and in line
// drawing, their colours, the bell, the answers, the text entered, and the
// fatal exit that gives the terminal back before its message.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "e2e/keytune_screens.h"
#include "e2e/terminal_modes.h"

namespace keytune::e2e {
namespace {

// What xterm sends for the editing keys, beyond the ones the menu needs.
constexpr std::string_view LEFT = "\x1b[D";
constexpr std::string_view BACKSPACE = "\x7f";

constexpr std::uint8_t ERROR_WINDOW = 0x4F;
constexpr std::uint8_t WINDOW = 0x1B;
constexpr std::uint8_t EDIT_DEFAULT = 0x4F;

struct FrameGlyphs {
  std::string_view top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

constexpr FrameGlyphs DOUBLE_LINES{"╔", "╗", "╚", "╝", "═", "║"};
// The DEC line drawing set has single lines only.
constexpr FrameGlyphs SINGLE_LINES{"┌", "┐", "└", "┘", "─", "│"};

// A frame as the user sees it: its outer rectangle and its top edge, the
// title between two runs of horizontal lines.
struct Frame {
  int left;
  int top;
  int right;
  int bottom;
  std::string_view title;  // with its blanks, as shown
  int lines_before_title;
  int lines_after_title;
};

constexpr Frame ERROR_FRAME{15, 10, 64, 14, " ERROR! ", 20, 20};
constexpr Frame WARNING_FRAME{15, 10, 64, 15, " WARNING! ", 19, 19};
constexpr Frame CONFIRM_FRAME{18, 10, 63, 14, " Confirm ", 17, 18};
constexpr Frame INPUT_FRAME{21, 11, 60, 15, "", 38, 0};

constexpr std::string_view PROMPT = "Enter your callsign:";
constexpr CellPosition PROMPT_AT{23, 13};
constexpr CellPosition FIELD_AT{44, 13};
constexpr std::string_view QUESTION = "Save changes in file USERCFG.TGM? [Y/n] ";
constexpr CellPosition QUESTION_AT{20, 11};
// One blank after the question, which ends in a blank itself.
constexpr CellPosition ANSWER_AT{61, 11};

std::string repeated(std::string_view text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

// The glyphs of `count` cells from (column, row) on.
std::string glyphs(const EmulatedScreen& screen, CellPosition from, int count) {
  std::string out;
  for (int column = from.column; column < from.column + count; ++column) {
    out += screen.cell(column, from.row).glyph;
  }
  return out;
}

// The cells a UTF-8 text takes, one character a cell.
int cell_count(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(),
                                        [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

bool shows_text(const EmulatedScreen& screen, CellPosition at, std::string_view text) {
  return glyphs(screen, at, cell_count(text)) == text;
}

// What differs from the frame, if anything.
std::optional<std::string> frame_difference(const EmulatedScreen& screen, const Frame& frame,
                                            const FrameGlyphs& lines) {
  const int inner = frame.right - frame.left - 1;
  std::vector<std::pair<CellPosition, std::string>> expected{
      {{frame.left, frame.top},
       std::string(lines.top_left) + repeated(lines.horizontal, frame.lines_before_title) + std::string(frame.title) +
           repeated(lines.horizontal, frame.lines_after_title) + std::string(lines.top_right)},
      {{frame.left, frame.bottom},
       std::string(lines.bottom_left) + repeated(lines.horizontal, inner) + std::string(lines.bottom_right)}};
  for (int row = frame.top + 1; row < frame.bottom; ++row) {
    expected.push_back({{frame.left, row}, std::string(lines.vertical)});
    expected.push_back({{frame.right, row}, std::string(lines.vertical)});
  }
  for (const auto& [at, text] : expected) {
    const std::string shown = glyphs(screen, at, cell_count(text));
    if (shown != text) {
      return "column " + std::to_string(at.column) + " row " + std::to_string(at.row) + " shows \"" + shown +
             "\", expected \"" + text + "\"";
    }
  }
  return std::nullopt;
}

::testing::AssertionResult shows_frame(const EmulatedScreen& screen, const Frame& frame, const FrameGlyphs& lines) {
  if (const auto difference = frame_difference(screen, frame, lines)) {
    return ::testing::AssertionFailure() << *difference << "\n" << screen.dump();
  }
  return ::testing::AssertionSuccess();
}

// Whether every cell of the rectangle, or only its frame, is in the attribute.
enum class Cells { ALL, FRAME };

::testing::AssertionResult in_attribute(const EmulatedScreen& screen, const Frame& frame, Cells cells,
                                        std::uint8_t attribute) {
  for (int row = frame.top; row <= frame.bottom; ++row) {
    for (int column = frame.left; column <= frame.right; ++column) {
      const bool edge = row == frame.top || row == frame.bottom || column == frame.left || column == frame.right;
      if (cells == Cells::FRAME && !edge) continue;
      if (screen.cell(column, row).attribute() != attribute) {
        return ::testing::AssertionFailure()
               << "column " << column << " row " << row << " is not in attribute " << std::hex << int{attribute} << "\n"
               << screen.dump();
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// How many bytes of the output a fresh terminal had to read before it first
// showed what `shows` looks for; none if it never did. A frame that stood
// only for a moment may never be read on its own by the live screen.
std::optional<std::size_t> first_shown(std::string_view output,
                                       const std::function<bool(const EmulatedScreen&)>& shows) {
  EmulatedScreen screen(80, 25, [](std::string_view) {});
  for (std::size_t length = 1; length <= output.size(); ++length) {
    screen.feed(output.substr(length - 1, 1));
    if (shows(screen)) return length;
  }
  return std::nullopt;
}

PtyOptions dialog_options(std::vector<std::string> arguments, std::vector<std::string> environment = {},
                          std::string term = "xterm-256color") {
  PtyOptions options;
  options.program = KEYTUNE_DIALOG_PROGRAM;
  options.arguments = std::move(arguments);
  options.environment = std::move(environment);
  options.term = std::move(term);
  options.shown_before = SHELL_TRANSCRIPT;
  return options;
}

// Once the dialog is done, the menu it was opened over shows again and
// waits for a key; after that the program ends and leaves the terminal as
// it found it, the shell's screen included.
void expect_ended_on_the_menu(PtyTerminal& terminal, int exit_code) {
  ASSERT_TRUE(wait_for_screen(terminal, main_menu_screen(COLOUR, 0), Rendition::COLOURS, "the menu after the dialog"));
  terminal.send("x");
  const std::optional<ProcessExit> exit = terminal.wait_exit(PATIENCE);
  ASSERT_TRUE(exit.has_value()) << "still running\n" << terminal.report();
  EXPECT_TRUE(exit->exited_with(exit_code)) << *exit;
  EXPECT_TRUE(shows_screen_from_before(terminal));
  EXPECT_TRUE(same_modes(terminal.modes_before(), terminal.modes()));
}

struct MessageBoxCase {
  const char* name;
  const char* scenario;
  const char* locale;
  const FrameGlyphs* lines;
  Frame frame;
  std::vector<std::string_view> message;  // the rows from column 16 on, continuations' blank included
  int bells;
};

void PrintTo(const MessageBoxCase& box, std::ostream* out) { *out << box.name; }

class MessageBoxTest : public ::testing::TestWithParam<MessageBoxCase> {
 protected:
  // The message is printed after the beeps and shown when the box waits for
  // its key: once it shows, the box has sounded all it will.
  void SetUp() override {
    ASSERT_TRUE(terminal_.wait_until(
        [&] {
          return shows_text(terminal_.screen(), {16, 11}, GetParam().message[0]);
        },
        PATIENCE, "the message"));
  }

  PtyTerminal terminal_{dialog_options({GetParam().scenario}, {std::string("LC_ALL=") + GetParam().locale})};
};

TEST_P(MessageBoxTest, ShowsTheFramedMessageInBrightWhiteOnRed) {
  const MessageBoxCase& box = GetParam();
  EXPECT_TRUE(shows_frame(terminal_.screen(), box.frame, *box.lines));
  EXPECT_TRUE(in_attribute(terminal_.screen(), box.frame, Cells::ALL, ERROR_WINDOW));
  const int inner = box.frame.right - box.frame.left - 1;
  for (std::size_t line = 0; line < box.message.size(); ++line) {
    std::string text(box.message[line]);
    text.resize(static_cast<std::size_t>(inner), ' ');
    EXPECT_EQ(glyphs(terminal_.screen(), {16, 11 + static_cast<int>(line)}, inner), text);
  }
  EXPECT_EQ(terminal_.cursor(), (CellPosition{17, 11 + static_cast<int>(box.message.size())}));
  EXPECT_TRUE(terminal_.cursor_visible());
}

TEST_P(MessageBoxTest, RingsBeforeTheKeyIsReadAndAKeyPutsTheMenuBack) {
  EXPECT_EQ(bells(terminal_.output()), GetParam().bells) << "before the key";
  terminal_.send("x");
  expect_ended_on_the_menu(terminal_, 0);
  EXPECT_EQ(bells(terminal_.output()), GetParam().bells) << "in all";
}

TEST_P(MessageBoxTest, TheBoxShowsBeforeItsFirstBell) {
  const Frame& frame = GetParam().frame;
  const std::optional<std::size_t> box_shown = first_shown(terminal_.output(), [&](const EmulatedScreen& screen) {
    return !frame_difference(screen, frame, *GetParam().lines);
  });
  ASSERT_TRUE(box_shown.has_value());
  EXPECT_LE(*box_shown, terminal_.output().find('\a')) << "the first bell rang over the screen before the box";
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxTest,
    ::testing::Values(
        MessageBoxCase{
            "Error", "error", "C.UTF-8", &DOUBLE_LINES, ERROR_FRAME, {" Error opening file USERCFG.TGM!"}, 2},
        MessageBoxCase{"Warning",
                       "warning",
                       "C.UTF-8",
                       &DOUBLE_LINES,
                       WARNING_FRAME,
                       {" File CT.TGM is not a valid options file.", " Its options are replaced by the defaults",
                        " when you save."},
                       1},
        MessageBoxCase{
            "ErrorInLineDrawing", "error", "C", &SINGLE_LINES, ERROR_FRAME, {" Error opening file USERCFG.TGM!"}, 2}),
    [](const ::testing::TestParamInfo<MessageBoxCase>& info) { return std::string(info.param.name); });

TEST(LineDrawingTest, ATerminalWithoutUtf8GetsNoByteAbove127) {
  PtyTerminal terminal(dialog_options({"error"}, {"LC_ALL=C"}));
  ASSERT_TRUE(terminal.wait_until(
      [&] {
        return shows_text(terminal.screen(), {17, 11}, "Error opening file");
      },
      PATIENCE, "the message"));
  terminal.send("x");
  expect_ended_on_the_menu(terminal, 0);
  const std::string& output = terminal.output();
  const auto high =
      std::find_if(output.begin(), output.end(), [](char byte) { return static_cast<unsigned char>(byte) >= 128; });
  EXPECT_EQ(high, output.end()) << "byte " << std::distance(output.begin(), high) << " of " << output.size()
                                << " is above 127";
}

class ConfirmBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(terminal_.wait_until([&] { return shows_text(terminal_.screen(), QUESTION_AT, QUESTION); }, PATIENCE,
                                     "the question"));
  }

  PtyTerminal terminal_{dialog_options({"confirm"})};
};

TEST_F(ConfirmBoxTest, AsksInItsFrameWithTheCursorWhereTheAnswerGoes) {
  EXPECT_TRUE(shows_frame(terminal_.screen(), CONFIRM_FRAME, DOUBLE_LINES));
  EXPECT_TRUE(in_attribute(terminal_.screen(), CONFIRM_FRAME, Cells::FRAME, WINDOW));
  EXPECT_EQ(terminal_.cursor(), ANSWER_AT);
  EXPECT_EQ(bells(terminal_.output()), 0);
}

struct Answer {
  const char* name;
  std::string keys;
  int exit_code;
  std::string_view echo;  // empty: nothing is echoed
};

void PrintTo(const Answer& answer, std::ostream* out) { *out << answer.name; }

class ConfirmAnswerTest : public ConfirmBoxTest, public ::testing::WithParamInterface<Answer> {};

// The echo stands for a tenth of a second before the box closes; the
// output read back from the start shows whether it came.
TEST_P(ConfirmAnswerTest, TheKeyAnswersAfterItsEcho) {
  terminal_.send(GetParam().keys);
  expect_ended_on_the_menu(terminal_, GetParam().exit_code);
  const std::optional<std::size_t> answered = first_shown(terminal_.output(), [](const EmulatedScreen& screen) {
    return screen.cell(ANSWER_AT.column, ANSWER_AT.row).glyph != " ";
  });
  if (GetParam().echo.empty()) {
    EXPECT_FALSE(answered.has_value()) << "something was echoed";
  } else {
    const std::string_view echo = GetParam().echo;
    const std::optional<std::size_t> echoed = first_shown(terminal_.output(), [&](const EmulatedScreen& screen) {
      return screen.cell(ANSWER_AT.column, ANSWER_AT.row).glyph == echo;
    });
    EXPECT_TRUE(echoed.has_value() && echoed == answered)
        << "the answer was not echoed as \"" << GetParam().echo << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, ConfirmAnswerTest,
                         ::testing::Values(Answer{"LowerCaseNSaysNo", "n", 0, "n"},
                                           Answer{"UpperCaseNSaysNo", "N", 0, "N"}, Answer{"YSaysYes", "y", 1, "y"},
                                           Answer{"EnterTakesTheDefaultYes", std::string(keys::ENTER), 1, "♪"},
                                           Answer{"AnyOtherKeyTakesTheDefault", "x", 1, "x"},
                                           Answer{"ArrowsAndFunctionKeysAreIgnored",
                                                  std::string(keys::DOWN) + std::string(keys::F2) + "n", 0, "n"},
                                           Answer{"EscCancels", std::string(keys::ESC), 255, ""}),
                         [](const ::testing::TestParamInfo<Answer>& info) { return std::string(info.param.name); });

// What the input box handed back: the dialog program writes it to a file,
// and none on Esc.
std::optional<std::string> entered(const PtyTerminal& terminal) {
  std::ifstream file(terminal.directory() / "entered", std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

bool shows_prompt(const PtyTerminal& terminal) { return shows_text(terminal.screen(), PROMPT_AT, PROMPT); }

TEST(InputBoxTest, ShowsThePromptAndTheFieldAndEchoesTheTyping) {
  PtyTerminal terminal(dialog_options({"input"}));
  ASSERT_TRUE(terminal.wait_until([&] { return shows_prompt(terminal); }, PATIENCE, "the prompt"));
  EXPECT_TRUE(shows_frame(terminal.screen(), INPUT_FRAME, DOUBLE_LINES));
  EXPECT_TRUE(in_attribute(terminal.screen(), INPUT_FRAME, Cells::FRAME, WINDOW));
  EXPECT_EQ(terminal.cursor(), FIELD_AT);
  terminal.send("DL1ABC");
  EXPECT_TRUE(terminal.wait_until(
      [&] {
        return shows_text(terminal.screen(), FIELD_AT, "DL1ABC") &&
               terminal.cursor() == CellPosition{FIELD_AT.column + 6, FIELD_AT.row};
      },
      PATIENCE, "the typed text in the field"));
  terminal.send(keys::ENTER);
  expect_ended_on_the_menu(terminal, 0);
  EXPECT_EQ(entered(terminal), "DL1ABC");
}

TEST(InputBoxTest, ShowsThePrefilledTextInTheEditColour) {
  PtyTerminal terminal(dialog_options({"input", "DL1ABC"}));
  ASSERT_TRUE(
      terminal.wait_until([&] { return shows_prompt(terminal) && shows_text(terminal.screen(), FIELD_AT, "DL1ABC"); },
                          PATIENCE, "the prompt and the pre-filled text"));
  for (int column = FIELD_AT.column; column < FIELD_AT.column + 6; ++column) {
    EXPECT_EQ(terminal.cell(column, FIELD_AT.row).attribute(), EDIT_DEFAULT) << "column " << column;
  }
  EXPECT_EQ(terminal.cursor(), FIELD_AT);
}

struct Entry {
  const char* name;
  std::vector<std::string> arguments;
  std::string keys;
  std::optional<std::string> entered;
};

void PrintTo(const Entry& entry, std::ostream* out) { *out << entry.name; }

class InputEntryTest : public ::testing::TestWithParam<Entry> {};

TEST_P(InputEntryTest, HandsBackWhatWasEntered) {
  PtyTerminal terminal(dialog_options(GetParam().arguments));
  ASSERT_TRUE(terminal.wait_until([&] { return shows_prompt(terminal); }, PATIENCE, "the prompt"));
  terminal.send(GetParam().keys);
  expect_ended_on_the_menu(terminal, 0);
  EXPECT_EQ(entered(terminal), GetParam().entered);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, InputEntryTest,
    ::testing::Values(Entry{"TypedText", {"input"}, "DL1ABC\r", "DL1ABC"},
                      Entry{"BackspaceAsXtermSendsIt", {"input"}, "DL1ABX" + std::string(BACKSPACE) + "C\r", "DL1ABC"},
                      Entry{"InsertedAfterMovingLeft", {"input"}, "DLABC" + repeated(LEFT, 3) + "1\r", "DL1ABC"},
                      Entry{"UnicodeLetterAsItsCodePageByte", {"input"}, "\xc3\xa9t\xc3\xa9\r", "\x82t\x82"},
                      Entry{"PrefilledTextKeptByEnter", {"input", "DL1ABC"}, "\r", "DL1ABC"},
                      Entry{"TypingReplacesThePrefilledText", {"input", "DL1ABC"}, "K5ZD\r", "K5ZD"},
                      Entry{"EscGivesNothing", {"input"}, "DL1ABC" + std::string(keys::ESC), std::nullopt}),
    [](const ::testing::TestParamInfo<Entry>& info) { return std::string(info.param.name); });

constexpr std::string_view TOO_MANY_WINDOWS = "FATAL ERROR 101: Too many windows! (should never occur)";
// The bytes that give the terminal its cursor back (tty_session.cpp).
constexpr std::string_view CURSOR_SHOWN = "\x1b[?25h";

// The fatal exit gives the terminal back before its message, rung in with
// one bell; the message then goes where the shell carries on.
void expect_fatal_exit_101(PtyTerminal& terminal) {
  const std::optional<ProcessExit> exit = terminal.wait_exit(PATIENCE);
  ASSERT_TRUE(exit.has_value()) << "still running\n" << terminal.report();
  EXPECT_TRUE(exit->exited_with(101)) << *exit;
  EXPECT_TRUE(same_modes(terminal.modes_before(), terminal.modes()));
  EXPECT_TRUE(terminal.cursor_visible());

  const std::string& output = terminal.output();
  const std::size_t message_at = output.find(TOO_MANY_WINDOWS);
  ASSERT_NE(message_at, std::string::npos) << terminal.report();
  EXPECT_LT(output.rfind(CURSOR_SHOWN, message_at), message_at)
      << "the message came before the terminal was given back";
  EXPECT_EQ(bells(output), 1);
  EXPECT_LT(output.find('\a'), message_at);
}

// On the shell's own screen, given back from the alternate one, after a
// blank line; only with the terminal's output modes back does the message
// start at column 0 and the line after it too.
TEST(FatalWindowsTest, AFifthWindowEndsWith101AndItsMessageBelowTheShellsScreen) {
  PtyTerminal terminal(dialog_options({"windows"}));
  ASSERT_NO_FATAL_FAILURE(expect_fatal_exit_101(terminal));
  EXPECT_TRUE(shows_screen_from_before(terminal, {"", std::string(TOO_MANY_WINDOWS)}));
}

// A terminal without an alternate screen keeps the last frame, and the
// shell carries on below it; the frame has scrolled up three rows: one for
// leaving the screen, two for the message's line feeds.
TEST(FatalWindowsTest, WithoutAnAlternateScreenTheMessageGoesBelowTheLastFrame) {
  PtyTerminal terminal(dialog_options({"windows"}, {}, "linux"));
  ASSERT_NO_FATAL_FAILURE(expect_fatal_exit_101(terminal));
  constexpr int SCROLLED = 3;
  EXPECT_EQ(terminal.row_text(23), std::string(TOO_MANY_WINDOWS) + std::string(80 - TOO_MANY_WINDOWS.size(), ' '));
  EXPECT_EQ(terminal.cursor(), (CellPosition{0, 24}));
  EXPECT_TRUE(terminal.row_text(23 - SCROLLED).starts_with(" Arrow keys = move; ENTER = select")) << terminal.report();
  // The fourth window, the last one opened, at column 22, row 9.
  EXPECT_TRUE(shows_text(terminal.screen(), {22, 9 - SCROLLED}, "╔═")) << terminal.report();
  EXPECT_TRUE(shows_text(terminal.screen(), {22 + 31, 9 + 6 - SCROLLED}, "╝"));
}

// The help window over the top-level menu: its frame and title, its text
// in the window's colours, the page keys that scroll the CW-character
// table's long text, and F1 that closes it with the menu as it was.
TEST(HelpWindowTest, ScrollsWithThePageKeysAndF1PutsTheMenuBack) {
  constexpr CellPosition TEXT_AT{10, 4};
  constexpr CellPosition UP_MARK{71, 4};
  constexpr CellPosition DOWN_MARK{71, 20};
  PtyTerminal terminal(dialog_options({"help", "table"}));
  ASSERT_TRUE(terminal.wait_until([&] { return shows_text(terminal.screen(), TEXT_AT, "CW-character settings"); },
                                  PATIENCE, "the help"));
  EXPECT_EQ(glyphs(terminal.screen(), {7, 3}, 66), "╔" + repeated("═", 29) + " Help " + repeated("═", 29) + "╗");
  EXPECT_EQ(glyphs(terminal.screen(), {19, 21}, 42), " Up/Down, PgUp/PgDn = scroll; ESC = close ");
  EXPECT_EQ(terminal.cell(TEXT_AT.column, TEXT_AT.row).attribute(), 0x1E);
  EXPECT_EQ(terminal.cell(TEXT_AT.column, TEXT_AT.row + 2).attribute(), WINDOW);
  EXPECT_EQ(terminal.cell(DOWN_MARK.column, DOWN_MARK.row).glyph, "▼");
  EXPECT_EQ(terminal.cell(UP_MARK.column, UP_MARK.row).glyph, " ");

  terminal.send(keys::PAGE_DOWN);
  ASSERT_TRUE(terminal.wait_until([&] { return terminal.cell(UP_MARK.column, UP_MARK.row).glyph == "▲"; }, PATIENCE,
                                  "the text a page on"));
  EXPECT_FALSE(shows_text(terminal.screen(), TEXT_AT, "CW-character settings"));
  terminal.send(keys::F1);
  expect_ended_on_the_menu(terminal, 0);
}

}  // namespace
}  // namespace keytune::e2e
