#pragma once
// Turns the bytes a terminal sends into the keys the PC keyboard BIOS would
// report: text, control keys, and the escape sequences of xterm, the Linux
// console, rxvt, PuTTY and tmux/screen. Time is passed in, so the Esc timeout
// runs on whatever clock the caller keeps.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "keys/key_code.h"

namespace keytune {

// How the terminal encodes characters beyond ASCII.
enum class InputEncoding {
  Utf8,
  Latin1,  // a byte 128-255 is that ISO-8859-1 code point
};

// How the terminal sends Shift-F1 to Shift-F10.
enum class ShiftFunctionKeys {
  // As F1-F10 with xterm's modifier parameter, so that "CSI 23~" and
  // "CSI 24~" are F11 and F12: xterm and the terminals that follow it.
  Modified,
  // As the VT220's F11-F20 ("CSI 23~" to "CSI 34~"): the Linux console and
  // rxvt.
  Vt220,
};

// What the decoder knows of the terminal it reads.
struct TerminalKind {
  InputEncoding encoding = InputEncoding::Utf8;
  ShiftFunctionKeys shift_function_keys = ShiftFunctionKeys::Modified;
};

// A terminal's report (a control string) is waited for up to this many
// bytes; anything longer is garbage and swallowed.
inline constexpr std::size_t LONGEST_AWAITED_REPORT = 512;

struct DecodeStep {
  std::size_t consumed = 0;    // bytes taken from the front; 0: an incomplete sequence, wait for more
  std::optional<KeyCode> key;  // the key they make, or none when they are swallowed
};

// Decodes the first key at the front of `input` (not empty). `complete` says
// no more bytes will come soon (the Esc timeout elapsed), so anything partial
// is resolved now: a lone Esc is the Esc key, a cut-off sequence is swallowed.
DecodeStep decode_key(std::string_view input, bool complete, TerminalKind kind);

// Collects the bytes of the terminal and hands out keys, resolving a lone Esc
// or a cut-off sequence once no byte has come for the Esc timeout.
class KeyDecoder {
 public:
  explicit KeyDecoder(TerminalKind kind, std::chrono::milliseconds esc_timeout = std::chrono::milliseconds(40));

  void feed(std::string_view bytes, std::chrono::milliseconds now);

  // The next key ready at `now`, if any.
  std::optional<KeyCode> next(std::chrono::milliseconds now);

  // The bytes received so far give no key: neither the keys they hold nor
  // one whose sequence they begin and later bytes end.
  void discard_received() { discard_until_ = buffer_.size(); }

  // When the bytes still waiting (a partial sequence, once next() has
  // returned none) time out; none while nothing waits.
  std::optional<std::chrono::milliseconds> deadline() const;

  // The bytes received and not yet decoded. Once next() has returned none
  // they are the start of one sequence, so fewer than
  // LONGEST_AWAITED_REPORT.
  std::size_t pending_bytes() const { return buffer_.size() - position_; }

 private:
  void compact();

  TerminalKind kind_;
  std::chrono::milliseconds esc_timeout_;
  std::string buffer_;
  std::size_t position_ = 0;       // first byte not yet decoded
  std::size_t timed_out_ = 0;      // bytes before this index waited past the timeout before more came
  std::size_t discard_until_ = 0;  // a key that starts before this index is dropped
  std::chrono::milliseconds last_input_{0};
};

}  // namespace keytune
