// Terminal bytes arriving in arbitrary pieces at arbitrary times. Every key
// the decoder hands out must be one the program knows, the bytes it holds
// back must stay few, and whatever came before, a lone Esc after the
// timeout must still be the Esc key and a letter behind it that letter.
//
// Input: the first byte chooses the encoding and the way Shift-F1 is sent;
// then pieces, each a byte of milliseconds since the last piece, a byte of
// length, and that many bytes.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "keys/key_names.h"
#include "platform/key_decoder.h"

namespace {

using keytune::KeyCode;
using keytune::KeyDecoder;
using std::chrono::milliseconds;

constexpr milliseconds ESC_TIMEOUT{40};

[[noreturn]] void fault(const char* what, KeyCode key = 0) {
  __builtin_printf("key decoder: %s (key 0x%04X)\n", what, key);
  std::abort();
}

// A character code 1-255, or an extended key with a scan code the PC
// keyboard has and the key names know.
bool is_known_key(KeyCode key) {
  const unsigned character = key & 0xFF;
  const unsigned scan_code = key >> 8;
  if (character != 0) return scan_code == 0;
  return scan_code != 0 && keytune::has_key_name(static_cast<keytune::KeyCode>(key));
}

// Takes every key that is ready, checking each.
void drain(KeyDecoder& decoder, milliseconds now) {
  while (const std::optional<KeyCode> key = decoder.next(now)) {
    if (!is_known_key(*key)) fault("a key the program does not know", *key);
  }
  if (decoder.pending_bytes() >= keytune::LONGEST_AWAITED_REPORT) fault("too many bytes held back");
}

std::optional<KeyCode> only_key(KeyDecoder& decoder, milliseconds now) {
  const std::optional<KeyCode> key = decoder.next(now);
  if (decoder.next(now)) fault("a second key where one was typed");
  return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const keytune::TerminalKind kind{
      .encoding = (data[0] & 1) != 0 ? keytune::InputEncoding::Latin1 : keytune::InputEncoding::Utf8,
      .shift_function_keys =
          (data[0] & 2) != 0 ? keytune::ShiftFunctionKeys::Vt220 : keytune::ShiftFunctionKeys::Modified};
  KeyDecoder decoder(kind, ESC_TIMEOUT);
  milliseconds now{0};
  std::size_t at = 1;
  while (at + 2 <= size) {
    now += milliseconds(data[at]);
    const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
    at += 2;
    drain(decoder, now);  // the bytes already there, as the time has come
    decoder.feed(std::string_view(reinterpret_cast<const char*>(data + at), length), now);
    at += length;
    drain(decoder, now);
  }

  // Once no byte has come for the timeout nothing may still wait.
  now += ESC_TIMEOUT;
  drain(decoder, now);
  if (decoder.pending_bytes() != 0 || decoder.deadline()) fault("bytes stuck after the timeout");

  // A lone Esc, later, waits for the timeout and is then the Esc key.
  now += milliseconds(100);
  decoder.feed("\x1b", now);
  if (decoder.next(now)) fault("a lone Esc decided before its timeout");
  const std::optional<milliseconds> deadline = decoder.deadline();
  if (deadline != now + ESC_TIMEOUT) fault("a lone Esc without its deadline");
  now = *deadline;
  if (only_key(decoder, now) != KeyCode{27}) fault("a lone Esc lost after the timeout");
  if (decoder.deadline()) fault("a deadline after the lone Esc was taken");

  // And the next letter is that letter, at once.
  now += milliseconds(100);
  decoder.feed("q", now);
  if (only_key(decoder, now) != KeyCode{'q'}) fault("a letter lost after the lone Esc");
  return 0;
}
