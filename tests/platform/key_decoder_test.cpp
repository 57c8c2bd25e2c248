/*
 * Tests key decoding from terminal input into PC-style key codes, first through decode_key and
 * then through the KeyDecoder built on it. decode_key takes bytes, a flag saying whether the Esc
 * timeout has passed, and the terminal's kind. It returns how many bytes it used and at most one
 * key, and returns zero used bytes when it must wait for more input. KeyDecoder keeps the bytes
 * from its reads together with their times. Its next() call gives the keys that are ready at a
 * given time, deadline() tells when a waiting partial sequence will resolve, and
 * discard_received() drops everything held so far. Text comes out as code page 437 bytes, and
 * sequences with no PC counterpart are swallowed without a key.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keytune {
namespace {

using namespace std::literals;
using std::chrono::milliseconds;

// One decoding case: a name for the trace, the bytes of one read, and every key expected from them
// in order; an empty list means the bytes are used up but give no key.
struct KeyCase {
  const char* name;
  std::string_view bytes;
  std::vector<KeyCode> keys;
};

// Decodes one read's worth of bytes. Every key in it is whole, so nothing
// may be left waiting for more.
std::vector<KeyCode> keys_of(std::string_view bytes, TerminalKind kind) {
  std::vector<KeyCode> keys;
  while (!bytes.empty()) {
    // The timeout flag is false, so a sequence cut off at the end would report zero bytes used;
    // the check below catches that instead of looping forever.
    const DecodeStep step = decode_key(bytes, false, kind);
    // Zero would loop without end, and more than the remaining size would make remove_prefix
    // undefined.
    if (step.consumed == 0 || step.consumed > bytes.size()) {
      ADD_FAILURE() << "stuck with " << bytes.size() << " bytes left, consumed " << step.consumed;
      break;
    }
    // A step can use bytes without giving a key, as with unknown or broken sequences.
    if (step.key) keys.push_back(*step.key);
    bytes.remove_prefix(step.consumed);
  }
  return keys;
}

// The three kinds differ only in how Shift-F1 to Shift-F10 arrive and, for LATIN1, in reading each
// byte as one character instead of UTF-8.
constexpr TerminalKind XTERM{.encoding = InputEncoding::Utf8, .shift_function_keys = ShiftFunctionKeys::Modified};
constexpr TerminalKind VT220{.encoding = InputEncoding::Utf8, .shift_function_keys = ShiftFunctionKeys::Vt220};
constexpr TerminalKind LATIN1{.encoding = InputEncoding::Latin1};

// Each case runs under its own trace, so a failure names the case that broke.
void expect_keys(const std::vector<KeyCase>& cases, TerminalKind kind = XTERM) {
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(keys_of(c.bytes, kind), c.keys);
  }
}

// The Linux console and rxvt, which send Shift-F1 to Shift-F10 as the
// VT220's F11 to F20.
void expect_vt220_keys(const std::vector<KeyCase>& cases) { expect_keys(cases, VT220); }

// CR is Enter, and both DEL and BS are Backspace. NUL becomes the extended Ctrl-2 code, and the
// other control bytes stay their own values: 0x03 gives 3.
TEST(DecodeKeyTest, PlainBytes) {
  expect_keys({
      {"text", "aZ 9~", {'a', 'Z', ' ', '9', '~'}},
      {"Enter is CR", "\r", {KEY_ENTER}},
      {"LF is Ctrl-J", "\n", {10}},
      {"Tab", "\t", {9}},
      {"DEL is Backspace", "\x7f", {KEY_BACKSPACE}},
      {"BS is Backspace", "\b", {KEY_BACKSPACE}},
      {"NUL is Ctrl-2", "\0"sv, {extended_key_code(scan::CTRL_2)}},
      {"control keys pass as they are", "\x03\x18\x1a\x13\x11", {3, 24, 26, 19, 17}},
  });
}

// The modifier parameter is xterm's 1 plus the bits Shift 1, Alt 2, Ctrl 4 and Meta 8. So "1;6D"
// is 1+1+4, Ctrl-Shift, which is reduced to Ctrl-Left, and "1;9D" carries Meta alone. Combinations
// that have no PC code give nothing.
TEST(DecodeKeyTest, XtermAndTmuxCursorKeys) {
  expect_keys({
      {"CSI arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT}},
      {"SS3 arrows", "\x1bOA\x1bOB\x1bOC\x1bOD", {KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT}},
      {"CSI Home/End", "\x1b[H\x1b[F", {KEY_HOME, KEY_END}},
      {"SS3 Home/End", "\x1bOH\x1bOF", {KEY_HOME, KEY_END}},
      {"tilde Home/End", "\x1b[1~\x1b[4~\x1b[7~\x1b[8~", {KEY_HOME, KEY_END, KEY_HOME, KEY_END}},
      {"editing block", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {KEY_INSERT, KEY_DELETE, KEY_PAGE_UP, KEY_PAGE_DOWN}},
      {"Ctrl-Left/Right", "\x1b[1;5D\x1b[1;5C", {KEY_CTRL_LEFT, KEY_CTRL_RIGHT}},
      {"Ctrl-Home/End", "\x1b[1;5H\x1b[1;5F", {KEY_CTRL_HOME, KEY_CTRL_END}},
      {"Ctrl-PgUp/PgDn", "\x1b[5;5~\x1b[6;5~", {KEY_CTRL_PAGE_UP, KEY_CTRL_PAGE_DOWN}},
      {"Ctrl-Shift-Left is Ctrl-Left", "\x1b[1;6D", {KEY_CTRL_LEFT}},
      {"Shift with cursor keys is plain", "\x1b[1;2A\x1b[1;2H\x1b[3;2~", {KEY_UP, KEY_HOME, KEY_DELETE}},
      {"old xterm modifier as only parameter", "\x1b[5D", {KEY_CTRL_LEFT}},
      {"SS3 with modifier digit", "\x1bO5D\x1bO5C", {KEY_CTRL_LEFT, KEY_CTRL_RIGHT}},
      {"Ctrl-Up/Down have no PC code", "\x1b[1;5A\x1b[1;5B", {}},
      {"Alt-arrows have no PC code", "\x1b[1;3D\x1b[1;3A", {}},
      {"Ctrl-Insert/Delete have no PC code", "\x1b[2;5~\x1b[3;5~", {}},
      {"Alt-Home has no PC code", "\x1b[1;3H", {}},
      {"Super has no PC counterpart", "\x1b[1;9D", {}},
      {"Shift-Tab", "\x1b[Z\x1b[1;2Z", {KEY_SHIFT_TAB, KEY_SHIFT_TAB}},
      {"Ctrl-Shift-Tab has no PC code", "\x1b[1;6Z", {}},
  });
}

// Only one modifier survives: "21;7~" is 1+2+4, Alt with Ctrl, and gives Alt-F10, while "17;6~" is
// Shift with Ctrl and gives Ctrl-F6.
TEST(DecodeKeyTest, XtermFunctionKeys) {
  expect_keys({
      {"SS3 F1-F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {function_key(1), function_key(2), function_key(3), function_key(4)}},
      {"F5-F10",
       "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       {function_key(5), function_key(6), function_key(7), function_key(8), function_key(9), function_key(10)}},
      {"Shift-F1", "\x1b[1;2P", {function_key(1, WITH_SHIFT)}},
      {"Ctrl-F2", "\x1b[1;5Q", {function_key(2, WITH_CTRL)}},
      {"Alt-F3", "\x1b[1;3R", {function_key(3, WITH_ALT)}},
      {"Ctrl-F5", "\x1b[15;5~", {function_key(5, WITH_CTRL)}},
      {"Shift-F10", "\x1b[21;2~", {function_key(10, WITH_SHIFT)}},
      {"Alt wins over Ctrl", "\x1b[21;7~", {function_key(10, WITH_ALT)}},
      {"Ctrl wins over Shift", "\x1b[17;6~", {function_key(6, WITH_CTRL)}},
      {"SS3 with modifier digit",
       "\x1bO2P\x1bO5S\x1bO3Q",
       {function_key(1, WITH_SHIFT), function_key(4, WITH_CTRL), function_key(2, WITH_ALT)}},
  });
}

// "CSI 23~" and "CSI 24~" are F11 and F12 where Shift-F1 and Shift-F2 have
// sequences of their own, and Shift-F1 and Shift-F2 on the VT220's keyboard.
TEST(DecodeKeyTest, F11AndF12DependOnHowShiftF1IsSent) {
  // Under XTERM, F11 and F12 are swallowed in every form; the trailing 'x' shows that decoding
  // carries on after them. F13 and higher still map down to Shift-F3 and higher.
  expect_keys({
      {"F11/F12 have no PC code", "\x1b[23~\x1b[24~x", {'x'}},
      {"nor with modifiers", "\x1b[23;5~\x1b[24;2~\x1b[23;3~x", {'x'}},
      {"nor behind Alt's Esc", "\x1b\x1b[23~x", {'x'}},
      {"Shift-F1/F2 are their own keys",
       "\x1b[1;2P\x1b[1;2Q",
       {function_key(1, WITH_SHIFT), function_key(2, WITH_SHIFT)}},
      {"F13 and on stay Shift-F3 and on",
       "\x1b[25~\x1b[34~",
       {function_key(3, WITH_SHIFT), function_key(10, WITH_SHIFT)}},
  });
  // Under VT220, F11 takes any Ctrl or Alt modifier onto Shift-F1's place, so "23;5~" becomes
  // Ctrl-F1.
  expect_vt220_keys({
      {"F11/F12 are Shift-F1/F2", "\x1b[23~\x1b[24~", {function_key(1, WITH_SHIFT), function_key(2, WITH_SHIFT)}},
      {"Ctrl-F11 is Ctrl-F1", "\x1b[23;5~", {function_key(1, WITH_CTRL)}},
      {"Alt-F11 behind Alt's Esc is Alt-F1", "\x1b\x1b[23~", {function_key(1, WITH_ALT)}},
      {"Alt-F13 is Alt-F3", "\x1b[25;3~", {function_key(3, WITH_ALT)}},
  });
}

// Application keypad letters stand for their keys: 'p' to 'y' are the digits 0 to 9, so 't', four
// past 'p', gives '4'.
TEST(DecodeKeyTest, KeypadInApplicationMode) {
  expect_keys({
      {"Enter", "\x1bOM", {KEY_ENTER}},
      {"operators", "\x1bOj\x1bOk\x1bOm\x1bOo\x1bOn", {'*', '+', '-', '/', '.'}},
      {"digits", "\x1bOp\x1bOt\x1bOy", {'0', '4', '9'}},
      {"with modifiers no PC code", "\x1bO5k", {}},
  });
}

// The Linux console sends F1 to F5 as "Esc [ [" followed by 'A' to 'E'. The unused numbers between
// its function keys, such as 16 and 22, are swallowed.
TEST(DecodeKeyTest, LinuxConsole) {
  expect_vt220_keys({
      {"F1-F5",
       "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {function_key(1), function_key(2), function_key(3), function_key(4), function_key(5)}},
      {"F6-F10", "\x1b[17~\x1b[21~", {function_key(6), function_key(10)}},
      {"Shift-F1-F10",
       "\x1b[23~\x1b[24~\x1b[25~\x1b[26~\x1b[28~\x1b[29~\x1b[31~\x1b[32~\x1b[33~\x1b[34~",
       {function_key(1, WITH_SHIFT), function_key(2, WITH_SHIFT), function_key(3, WITH_SHIFT),
        function_key(4, WITH_SHIFT), function_key(5, WITH_SHIFT), function_key(6, WITH_SHIFT),
        function_key(7, WITH_SHIFT), function_key(8, WITH_SHIFT), function_key(9, WITH_SHIFT),
        function_key(10, WITH_SHIFT)}},
      {"gaps in the numbers are no keys", "\x1b[16~\x1b[22~\x1b[27~\x1b[30~", {}},
      {"unknown letter after CSI [", "\x1b[[Zx", {'x'}},
  });
}

// In rxvt, a lower-case final letter means Shift on an arrow, "Esc O" with a lower-case letter
// means Ctrl, and the suffixes '^', '$' and '@' mean Ctrl, Shift and Ctrl-Shift. "23^" is F11 read
// as Shift-F1, and with Ctrl added it becomes Ctrl-F1.
TEST(DecodeKeyTest, Rxvt) {
  expect_vt220_keys({
      {"Shift-arrows are plain", "\x1b[a\x1b[b\x1b[c\x1b[d", {KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT}},
      {"Ctrl-Left/Right", "\x1bOd\x1bOc", {KEY_CTRL_LEFT, KEY_CTRL_RIGHT}},
      {"Ctrl-Up/Down have no PC code", "\x1bOa\x1bOb", {}},
      {"F1-F5",
       "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
       {function_key(1), function_key(2), function_key(3), function_key(4), function_key(5)}},
      {"Ctrl-Home/End", "\x1b[7^\x1b[8^", {KEY_CTRL_HOME, KEY_CTRL_END}},
      {"Ctrl-PgUp/PgDn", "\x1b[5^\x1b[6^", {KEY_CTRL_PAGE_UP, KEY_CTRL_PAGE_DOWN}},
      {"Ctrl-F1/F10", "\x1b[11^\x1b[21^", {function_key(1, WITH_CTRL), function_key(10, WITH_CTRL)}},
      {"Ctrl-Shift-F1/F10",
       "\x1b[23^\x1b[34^\x1b[11@",
       {function_key(1, WITH_CTRL), function_key(10, WITH_CTRL), function_key(1, WITH_CTRL)}},
      {"Ctrl-Insert has no PC code", "\x1b[2^", {}},
      {"Shift-suffixed keys are plain", "\x1b[7$\x1b[3$\x1b[5$", {KEY_HOME, KEY_DELETE, KEY_PAGE_UP}},
      {"Shift-F11 is Shift-F1", "\x1b[23$", {function_key(1, WITH_SHIFT)}},
      {"'$' ends the sequence", "\x1b[7$a", {KEY_HOME, 'a'}},
  });
}

// An Esc in front of a whole function-key sequence adds Alt and overrides any modifier the
// sequence carries: "Esc Esc [15;2~" gives Alt-F5.
TEST(DecodeKeyTest, PuttyAndMetaPrefix) {
  expect_keys({
      {"F1-F4", "\x1b[11~\x1b[14~", {function_key(1), function_key(4)}},
      {"Alt-F1 by Esc prefix", "\x1b\x1b[11~", {function_key(1, WITH_ALT)}},
      {"Alt-F4 by Esc prefix to SS3", "\x1b\x1bOS", {function_key(4, WITH_ALT)}},
      {"Alt-F1 by Esc prefix on the Linux console", "\x1b\x1b[[A", {function_key(1, WITH_ALT)}},
      {"Alt with a modified key", "\x1b\x1b[15;2~", {function_key(5, WITH_ALT)}},
      {"Alt-arrow has no PC code", "\x1b\x1b[A\x1b\x1bOD", {}},
      {"Alt-keypad has no PC code", "\x1b\x1bOM", {}},
      {"PuTTY Home/End", "\x1b[1~\x1b[4~", {KEY_HOME, KEY_END}},
  });
}

// alt_key returns an optional, which is dereferenced only for keys that have an Alt code; both
// cases of a letter give the upper-case Alt key. With Esc Esc x, the first Esc stands alone and
// the second pairs with x.
TEST(DecodeKeyTest, AltByEscPrefix) {
  expect_keys({
      {"letters, either case",
       "\x1bx\x1bX\x1b"
       "a",
       {*alt_key('X'), *alt_key('X'), *alt_key('A')}},
      {"Alt-O and Alt-P lower case", "\x1bo\x1bp", {*alt_key('O'), *alt_key('P')}},
      {"digits",
       "\x1b"
       "1\x1b"
       "0",
       {*alt_key('1'), *alt_key('0')}},
      {"hyphen and equals", "\x1b-\x1b=", {*alt_key('-'), *alt_key('=')}},
      {"other printables have no Alt code", "\x1b,\x1b/\x1b~", {}},
      {"control keys have no Alt code", "\x1b\r\x1b\x7f\x1b\t", {}},
      {"non-ASCII has no Alt code", "\x1bé\x1b─x", {'x'}},
      {"Esc Esc is Esc, then the second on its own", "\x1b\x1bx", {KEY_ESC, *alt_key('X')}},
      {"Esc Esc Esc", "\x1b\x1b\x1bx", {KEY_ESC, KEY_ESC, *alt_key('X')}},
  });
}

// Each UTF-8 character is mapped to its code page 437 byte, so é gives 0x82. Characters with no
// such byte, C1 controls and malformed or truncated forms give nothing. The bytes that follow them
// are still decoded, including an Esc sequence.
TEST(DecodeKeyTest, Utf8Text) {
  expect_keys({
      {"Latin letters", "é ß £", {0x82, ' ', 0xE1, ' ', 0x9C}},
      {"box glyphs", "─│┌╔═█", {0xC4, 0xB3, 0xDA, 0xC9, 0xCD, 0xDB}},
      {"glyphs of control codes are not control keys", "☺♪x⌂", {'x', 0x7F}},
      {"non-breaking space", "\u00a0", {0xFF}},
      {"no code page 437 byte", "a€😀b", {'a', 'b'}},
      {"C1 control", "\u0085x", {'x'}},
      {"lone continuation byte",
       "\x80"
       "a\xbf",
       {'a'}},
      {"bytes never in UTF-8",
       "\xc0\xc1\xf5\xff"
       "a",
       {'a'}},
      {"overlong forms",
       "\xc0\xaf\xe0\x80\xaf\xf0\x80\x80\xaf"
       "a",
       {'a'}},
      {"surrogate",
       "\xed\xa0\x80"
       "a",
       {'a'}},
      {"past U+10FFFF",
       "\xf4\x90\x80\x80"
       "a",
       {'a'}},
      {"truncated before ASCII",
       "\xc3"
       "a\xe2\x94"
       "b",
       {'a', 'b'}},
      {"truncated before Esc sequence", "\xe2\x94\x1b[A", {KEY_UP}},
  });
}

// Each byte is its own code point, so 0xE9 gives 0x82 as é does in UTF-8. The C1 range is dropped,
// so 0x9B does not start a sequence.
TEST(DecodeKeyTest, Latin1Text) {
  expect_keys(
      {
          {"letters", "\xe9\xe4\xa3", {0x82, 0x84, 0x9C}},
          {"non-breaking space", "\xa0", {0xFF}},
          {"no code page 437 byte", "\xa9\xc3x", {'x'}},
          {"C1 controls",
           "\x85\x9b"
           "A",
           {'A'}},
          {"sequences as in UTF-8", "\x1b[A\x1bx", {KEY_UP, *alt_key('X')}},
      },
      LATIN1);
}

// Each unknown sequence is used up to its final byte, so only what follows it gives keys. A
// control byte or an Esc inside a sequence ends it, and decoding starts over from that byte.
TEST(DecodeKeyTest, UnknownAndBrokenSequencesAreSwallowedWhole) {
  const std::string long_run = "\x1b[" + std::string(100, '1') + "Ax";
  expect_keys({
      {"SGR mouse report", "\x1b[<0;10;5Mx", {'x'}},
      {"SGR mouse release", "\x1b[<0;10;5mx", {'x'}},
      {"X10 mouse report with raw bytes", "\x1b[M !\"x", {'x'}},
      {"focus in and out", "\x1b[I\x1b[Ox", {'x'}},
      {"CSI u", "\x1b[97;5ux", {'x'}},
      {"kitty sub-parameters", "\x1b[1;5:1Dx", {'x'}},
      {"bracketed paste markers", "\x1b[200~ab\x1b[201~", {'a', 'b'}},
      {"device attributes report", "\x1b[?62;22cx", {'x'}},
      {"unknown number", "\x1b[99~\x1b[0~x", {'x'}},
      {"too many parameters", "\x1b[1;5;7Ax", {'x'}},
      {"first parameter of a lettered key", "\x1b[2;5Dx", {'x'}},
      {"intermediate byte", "\x1b[1 Ax", {'x'}},
      {"mode report, '$' after two parameters", "\x1b[4;1$yx", {'x'}},
      {"unknown SS3", "\x1bOZx", {'x'}},
      {"OSC ended by BEL", "\x1b]11;rgb:0000/0000/0000\x07x", {'x'}},
      {"OSC ended by ST", "\x1b]0;title\x1b\\x", {'x'}},
      {"DCS ended by ST", "\x1bP1$r0m\x1b\\x", {'x'}},
      {"string broken by a new sequence", "\x1b]0;ti\x1b[Ax", {KEY_UP, 'x'}},
      {"control byte breaks a CSI", "\x1b[1\x03", {3}},
      {"Esc breaks a CSI", "\x1b[12\x1b[A", {KEY_UP}},
      {"DEL breaks an SS3", "\x1bO\x7f", {KEY_BACKSPACE}},
      {"parameter after intermediate", "\x1b[ 1Ax", {'x'}},
      {"endless parameter run", long_run, {'x'}},
  });
}

// A read that ends inside a sequence: it waits while more may come, and
// resolves once the Esc timeout has passed.
TEST(DecodeKeyTest, PartialInputWaitsUntilComplete) {
  // A read that ends inside a sequence, with the bytes used and the key given once the timeout has
  // passed.
  struct Case {
    const char* name;
    std::string_view bytes;
    std::size_t consumed;
    std::optional<KeyCode> key;
  };
  const Case cases[] = {
      {"lone Esc", "\x1b", 1, KEY_ESC},
      {"CSI introducer", "\x1b[", 2, std::nullopt},
      {"SS3 introducer is Alt-Shift-O", "\x1bO", 2, *alt_key('O')},
      {"DCS introducer is Alt-Shift-P", "\x1bP", 2, *alt_key('P')},
      {"cut-off CSI", "\x1b[1;5", 5, std::nullopt},
      {"cut-off SS3", "\x1bO5", 3, std::nullopt},
      {"cut-off Linux function key", "\x1b[[", 3, std::nullopt},
      {"cut-off mouse report", "\x1b[M !", 5, std::nullopt},
      {"cut-off string", "\x1b]0;title", 9, std::nullopt},
      {"string before a possible ST", "\x1b]0;t\x1b", 6, std::nullopt},
      {"Esc Esc", "\x1b\x1b", 1, KEY_ESC},
      {"Esc before a CSI introducer", "\x1b\x1b[", 1, KEY_ESC},
      {"cut-off meta sequence", "\x1b\x1b[1", 4, std::nullopt},
      {"cut-off UTF-8", "\xe2\x94", 2, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Before the timeout, every case must wait.
    EXPECT_EQ(decode_key(c.bytes, false, XTERM).consumed, 0u);
    // After the timeout, a bare introducer resolves: "Esc O" and "Esc P" give Alt keys, and "Esc
    // [" gives nothing. With "Esc Esc", only the first Esc is used, so the second is decided in
    // the next call.
    const DecodeStep step = decode_key(c.bytes, true, XTERM);
    EXPECT_EQ(step.consumed, c.consumed);
    EXPECT_EQ(step.key, c.key);
  }
}

// Even with no final byte and no timeout, the 100-digit run is given up at once instead of waiting
// for more.
TEST(DecodeKeyTest, EndlessParameterRunDoesNotWait) {
  const std::string run = "\x1b[" + std::string(100, '1');
  const DecodeStep step = decode_key(run, false, XTERM);
  EXPECT_EQ(step.consumed, run.size());
  EXPECT_EQ(step.key, std::nullopt);
}

// The decoder on a virtual clock; the default Esc timeout is 40 ms.
class KeyDecoderTest : public ::testing::Test {
 protected:
  // Each read is stamped with the virtual time.
  void feed(std::string_view bytes) { decoder_.feed(bytes, now_); }
  void advance(int ms) { now_ += milliseconds(ms); }
  // Drains every key that is ready at the current virtual time.
  std::vector<KeyCode> keys() {
    std::vector<KeyCode> keys;
    while (const auto key = decoder_.next(now_)) keys.push_back(*key);
    return keys;
  }

  milliseconds now_{1000};
  KeyDecoder decoder_{XTERM};
};

// The deadline is 40 ms after the read. At 39 ms nothing is ready, and at exactly 40 ms the Esc
// key comes out, after which no deadline remains.
TEST_F(KeyDecoderTest, LoneEscIsTheEscKeyOnceTheTimeoutPasses) {
  feed("\x1b");
  EXPECT_EQ(keys(), std::vector<KeyCode>{});
  EXPECT_EQ(decoder_.deadline(), now_ + milliseconds(40));
  advance(39);
  EXPECT_EQ(keys(), std::vector<KeyCode>{});
  advance(1);
  EXPECT_EQ(keys(), std::vector<KeyCode>{KEY_ESC});
  EXPECT_EQ(decoder_.deadline(), std::nullopt);
}

TEST_F(KeyDecoderTest, EscAndBracketInSeparateReadsMakeOneSequence) {
  feed("\x1b");
  advance(10);
  feed("[");
  EXPECT_EQ(keys(), std::vector<KeyCode>{});
  advance(10);
  feed("A");
  EXPECT_EQ(keys(), std::vector<KeyCode>{KEY_UP});
}

// 50 ms is past the timeout, so Esc resolves on its own and "[A" is read as the plain text '['
// 'A'.
TEST_F(KeyDecoderTest, BytesAfterTheTimeoutDoNotContinueASequence) {
  feed("\x1b");
  advance(50);
  feed("[A");
  EXPECT_EQ(keys(), (std::vector<KeyCode>{KEY_ESC, '[', 'A'}));
}

// At 5 ms the x pairs with Esc; at exactly 40 ms the timeout has already passed, so Esc and 'x'
// come out separately.
TEST_F(KeyDecoderTest, EscThenLetterIsAltOnlyWithinTheTimeout) {
  feed("\x1b");
  advance(5);
  feed("x");
  EXPECT_EQ(keys(), std::vector<KeyCode>{*alt_key('X')});
  feed("\x1b");
  advance(40);
  feed("x");
  EXPECT_EQ(keys(), (std::vector<KeyCode>{KEY_ESC, 'x'}));
}

TEST_F(KeyDecoderTest, SequenceSplitAcrossReads) {
  feed("\x1b[1");
  advance(10);
  feed(";5");
  EXPECT_EQ(keys(), std::vector<KeyCode>{});
  advance(10);
  feed("D\x1b[2");
  EXPECT_EQ(keys(), std::vector<KeyCode>{KEY_CTRL_LEFT});
  advance(10);
  feed("1~");
  EXPECT_EQ(keys(), std::vector<KeyCode>{function_key(10)});
}

// The timeout counts from the latest read: 60 ms after the Esc, the sequence still joins. Ctrl-Up
// has no code, so nothing comes out, and the absent deadline shows it was not split.
TEST_F(KeyDecoderTest, EveryReadMovesTheDeadline) {
  feed("\x1b");
  advance(30);
  feed("[1");
  EXPECT_EQ(decoder_.deadline(), now_ + milliseconds(40));
  advance(30);
  feed(";5A");
  EXPECT_EQ(keys(), std::vector<KeyCode>{});
  EXPECT_EQ(decoder_.deadline(), std::nullopt);
}

// When the timeout passes, the cut-off sequence is dropped without a key and its deadline is
// cleared.
TEST_F(KeyDecoderTest, CutOffSequenceIsSwallowedAndTheNextKeyComesThrough) {
  feed("\x1b[1;5");
  advance(40);
  EXPECT_EQ(keys(), std::vector<KeyCode>{});
  EXPECT_EQ(decoder_.deadline(), std::nullopt);
  advance(20);
  feed("x");
  EXPECT_EQ(keys(), std::vector<KeyCode>{'x'});
}

// next() is not called at the deadline, so the sequence is timed out against the time of its own
// read when 'x' arrives 100 ms later, instead of being joined with it.
TEST_F(KeyDecoderTest, CutOffSequenceTimesOutEvenWhenNotAskedInTime) {
  feed("\x1b[1;5");
  advance(100);
  feed("x");
  EXPECT_EQ(keys(), std::vector<KeyCode>{'x'});
}

// Keys ahead of a partial sequence come out at once; only the tail waits for its deadline.
TEST_F(KeyDecoderTest, KeysBeforeAPartialSequenceAreReadyAtOnce) {
  feed("ab\x1b");
  EXPECT_EQ(keys(), (std::vector<KeyCode>{'a', 'b'}));
  EXPECT_EQ(decoder_.deadline(), now_ + milliseconds(40));
}

// Split UTF-8 joins within the timeout; after the timeout the cut-off part is dropped and 'x'
// still comes through.
TEST_F(KeyDecoderTest, Utf8SplitAcrossReads) {
  feed("\xe2\x94");
  advance(10);
  feed("\x80");
  EXPECT_EQ(keys(), std::vector<KeyCode>{0xC4});
  feed("\xe2\x94");
  advance(40);
  feed("x");
  EXPECT_EQ(keys(), std::vector<KeyCode>{'x'});
}

TEST_F(KeyDecoderTest, PasteIsDecodedFullyAndInOrder) {
  const std::string_view pieces[] = {"CQ ", "─", "é", "\r", "\x1b[A", "TEST"};
  const std::vector<KeyCode> piece_keys[] = {{'C', 'Q', ' '}, {0xC4},   {0x82},
                                             {KEY_ENTER},     {KEY_UP}, {'T', 'E', 'S', 'T'}};
  std::string paste;
  std::vector<KeyCode> expected;
  // Cycles through the pieces until at least 10,000 keys are expected, so every piece, escape
  // sequence included, recurs many times in one read.
  for (std::size_t i = 0; expected.size() < 10'000; i = (i + 1) % std::size(pieces)) {
    paste += pieces[i];
    expected.insert(expected.end(), piece_keys[i].begin(), piece_keys[i].end());
  }
  feed(paste);
  EXPECT_EQ(keys(), expected);
  EXPECT_EQ(decoder_.deadline(), std::nullopt);
}

// What was received before a discard gives no key, not even a sequence it
// began that later bytes complete; what comes after it does.
TEST_F(KeyDecoderTest, DiscardDropsEverythingReceivedSoFar) {
  feed("abc\x1b[A");
  decoder_.discard_received();
  feed("d");
  EXPECT_EQ(keys(), std::vector<KeyCode>{'d'});

  feed("x\x1b[1;5");
  decoder_.discard_received();
  advance(10);
  feed("Dy");
  EXPECT_EQ(keys(), std::vector<KeyCode>{'y'});

  // Discarding also cancels the pending Esc's deadline, so no Esc key appears after 40 ms.
  feed("\x1b");
  decoder_.discard_received();
  advance(40);
  EXPECT_EQ(keys(), std::vector<KeyCode>{});
  EXPECT_EQ(decoder_.deadline(), std::nullopt);
  feed("q");
  EXPECT_EQ(keys(), std::vector<KeyCode>{'q'});
}

// A paste read in one piece. The time budget is far above what linear work
// needs and far below what moving the rest of the buffer per key would take.
TEST_F(KeyDecoderTest, LongPasteIsDecodedInLinearTime) {
  // Two million one-byte keys make quadratic buffer handling blow far past the budget.
  constexpr std::size_t KEYS = 2'000'000;
  feed(std::string(KEYS, 'a'));
  const auto start = std::chrono::steady_clock::now();
  const auto budget = std::chrono::seconds(5);
  std::size_t decoded = 0;
  while (decoder_.next(now_)) {
    // The clock is read only every 10,000 keys, and ASSERT stops the loop at the first check over
    // budget.
    if (++decoded % 10'000 == 0) {
      ASSERT_LT(std::chrono::steady_clock::now() - start, budget) << "after " << decoded << " keys";
    }
  }
  EXPECT_EQ(decoded, KEYS);
}

}  // namespace
}  // namespace keytune
