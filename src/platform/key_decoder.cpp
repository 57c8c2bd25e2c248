#include "platform/key_decoder.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "platform/cp437.h"
#include "platform/pc_keys.h"

namespace keytune {
namespace {

constexpr unsigned char ESC = 0x1B;
constexpr unsigned char BEL = 0x07;

// A sequence longer than this (or a string longer than LONGEST_AWAITED_REPORT)
// is garbage; it is swallowed instead of waited for, so that it cannot hold
// up the keys behind it.
constexpr std::size_t MAX_SEQUENCE_BODY = 64;

// The keys a terminal reports by escape sequence, apart from the keypad.
using Key = PcKey;

// Short names for the tables below.
constexpr KeyModifiers NONE{};
constexpr KeyModifiers SHIFT = WITH_SHIFT;
constexpr KeyModifiers CTRL = WITH_CTRL;
constexpr KeyModifiers CTRL_SHIFT{.shift = true, .ctrl = true};

constexpr KeyModifiers operator|(KeyModifiers a, KeyModifiers b) {
  return {.shift = a.shift || b.shift, .alt = a.alt || b.alt, .ctrl = a.ctrl || b.ctrl};
}

// A key named by the final byte of a sequence; `implied` are the modifiers
// the terminal expresses by the choice of final byte.
struct FinalKey {
  char final;
  Key key;
  KeyModifiers implied;
};

// clang-format off
constexpr FinalKey CSI_FINALS[] = {
    {'A', Key::Up, NONE},     {'B', Key::Down, NONE},  {'C', Key::Right, NONE}, {'D', Key::Left, NONE},
    {'H', Key::Home, NONE},   {'F', Key::End, NONE},   {'P', Key::F1, NONE},    {'Q', Key::F2, NONE},
    {'R', Key::F3, NONE},     {'S', Key::F4, NONE},    {'Z', Key::Tab, SHIFT},
    // rxvt: Shift with the arrows
    {'a', Key::Up, SHIFT},    {'b', Key::Down, SHIFT}, {'c', Key::Right, SHIFT}, {'d', Key::Left, SHIFT},
};

constexpr FinalKey SS3_FINALS[] = {
    {'A', Key::Up, NONE},   {'B', Key::Down, NONE},  {'C', Key::Right, NONE}, {'D', Key::Left, NONE},
    {'H', Key::Home, NONE}, {'F', Key::End, NONE},   {'P', Key::F1, NONE},    {'Q', Key::F2, NONE},
    {'R', Key::F3, NONE},   {'S', Key::F4, NONE},
    // rxvt: Ctrl with the arrows
    {'a', Key::Up, CTRL},   {'b', Key::Down, CTRL},  {'c', Key::Right, CTRL}, {'d', Key::Left, CTRL},
};
// clang-format on

// The keypad in application mode: SS3 and a final byte per key.
constexpr std::string_view KEYPAD_FINALS = "jklmnopqrstuvwxyMX";
constexpr std::string_view KEYPAD_CHARACTERS = "*+,-./0123456789\r=";

// The keys of the "CSI number ~" family. Numbers 23-34 are F11-F20 of the
// VT220 keyboard, which the Linux console and rxvt send for Shift-F1 to
// Shift-F10. Where Shift-F1 and Shift-F2 have sequences of their own, 23
// and 24 are the keyboard's F11 and F12, which the PC program never read:
// taken for Shift-F1/F2 they would turn two different keys into one.
struct NumberedKey {
  int number;
  Key key;
  KeyModifiers implied;
  bool vt220_only = false;
};
constexpr bool VT220_ONLY = true;
// clang-format off
constexpr NumberedKey NUMBERED_KEYS[] = {
    {1, Key::Home, NONE},   {2, Key::Insert, NONE},   {3, Key::Delete, NONE}, {4, Key::End, NONE},
    {5, Key::PageUp, NONE}, {6, Key::PageDown, NONE}, {7, Key::Home, NONE},   {8, Key::End, NONE},
    {11, Key::F1, NONE},    {12, Key::F2, NONE},      {13, Key::F3, NONE},    {14, Key::F4, NONE},
    {15, Key::F5, NONE},    {17, Key::F6, NONE},      {18, Key::F7, NONE},    {19, Key::F8, NONE},
    {20, Key::F9, NONE},    {21, Key::F10, NONE},
    {23, Key::F1, SHIFT, VT220_ONLY},                 {24, Key::F2, SHIFT, VT220_ONLY},
    {25, Key::F3, SHIFT},   {26, Key::F4, SHIFT},     {28, Key::F5, SHIFT},   {29, Key::F6, SHIFT},
    {31, Key::F7, SHIFT},   {32, Key::F8, SHIFT},     {33, Key::F9, SHIFT},   {34, Key::F10, SHIFT},
};
// clang-format on

// Final bytes of the numbered family: xterm's '~', and rxvt's suffixes for
// its modifiers.
struct NumberedFinal {
  char final;
  KeyModifiers implied;
};
constexpr NumberedFinal NUMBERED_FINALS[] = {{'~', NONE}, {'$', SHIFT}, {'^', CTRL}, {'@', CTRL_SHIFT}};

DecodeStep wait_for_more() { return {}; }
DecodeStep swallow(std::size_t length) { return {length, std::nullopt}; }
DecodeStep produce(std::size_t length, std::optional<KeyCode> key) { return {length, key}; }

// What a sequence cut off at the end of the input comes to: wait for the
// rest, or swallow it when none will come.
DecodeStep cut_off(std::string_view input, bool complete) { return complete ? swallow(input.size()) : wait_for_more(); }

unsigned char byte_at(std::string_view input, std::size_t index) { return static_cast<unsigned char>(input[index]); }

// Glyphs of the control codes (a pasted note sign is not Enter): control
// keys come only as control bytes.
std::optional<KeyCode> text_key(char32_t code_point) {
  const auto character = unicode_to_cp437(code_point);
  if (!character || *character < 0x20) return std::nullopt;
  return static_cast<KeyCode>(*character);
}

std::optional<KeyCode> control_key(unsigned char byte) {
  if (byte == 0) return extended_key_code(scan::CTRL_2);
  if (byte == 0x7F) return KEY_BACKSPACE;
  return static_cast<KeyCode>(byte);
}

// UTF-8 with the second byte checked against the lead, which rules out
// overlong forms, surrogates and code points past U+10FFFF.
DecodeStep decode_utf8(std::string_view input, bool complete) {
  struct Lead {
    unsigned char first, last;
    std::size_t length;
    unsigned char second_low, second_high;
  };
  static constexpr Lead LEADS[] = {
      {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
      {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
      {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
  };
  const unsigned char first = byte_at(input, 0);
  const auto lead = std::find_if(std::begin(LEADS), std::end(LEADS),
                                 [first](const Lead& l) { return first >= l.first && first <= l.last; });
  if (lead == std::end(LEADS)) return swallow(1);

  char32_t code_point = first & (0x7F >> lead->length);
  for (std::size_t i = 1; i < lead->length; ++i) {
    if (i == input.size()) return cut_off(input, complete);
    const unsigned char byte = byte_at(input, i);
    const unsigned char low = i == 1 ? lead->second_low : 0x80;
    const unsigned char high = i == 1 ? lead->second_high : 0xBF;
    if (byte < low || byte > high) return swallow(i);
    code_point = code_point << 6 | (byte & 0x3F);
  }
  return produce(lead->length, text_key(code_point));
}

// The body of a control sequence: parameter bytes, intermediate bytes and the
// final byte.
struct Sequence {
  std::string_view parameters;
  std::string_view intermediates;
  char final = 0;
};

struct Scan {
  enum Status { Done, Incomplete, Broken } status;
  std::size_t length;  // Done: the whole sequence; Broken: the bytes before the one that broke it
  Sequence sequence;
};

bool is_parameter(unsigned char byte) { return byte >= 0x30 && byte <= 0x3F; }
bool is_intermediate(unsigned char byte) { return byte >= 0x20 && byte <= 0x2F; }
bool is_final(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }
bool all_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads a sequence body from `start`; SS3 has no intermediate bytes. rxvt
// ends Shift+key sequences with '$', an intermediate byte by the standard:
// after a bare number it is taken as the final byte in a CSI, or the key
// typed next would be taken for it.
Scan scan_sequence(std::string_view input, std::size_t start, bool csi) {
  std::size_t parameters_end = start;
  for (std::size_t i = start; i < input.size(); ++i) {
    const unsigned char byte = byte_at(input, i);
    const bool in_parameters = parameters_end == i;
    const auto sequence = [&] {
      return Sequence{input.substr(start, parameters_end - start), input.substr(parameters_end, i - parameters_end),
                      static_cast<char>(byte)};
    };
    if (is_final(byte)) return {Scan::Done, i + 1, sequence()};
    if (is_parameter(byte) && in_parameters) {
      parameters_end = i + 1;
      continue;
    }
    if (byte == '$' && csi && in_parameters && i > start && all_digits(input.substr(start, i - start))) {
      return {Scan::Done, i + 1, sequence()};
    }
    // A parameter byte after an intermediate one is out of order, yet still
    // inside the sequence: read on, and leave it to match no key.
    if ((is_intermediate(byte) || is_parameter(byte)) && csi) continue;
    return {Scan::Broken, i, {}};
  }
  return {Scan::Incomplete, input.size(), {}};
}

// Numeric parameters of a key sequence: at most two, separated by ';', an
// empty one being the default 0. Private and sub-parameter forms belong to
// reports (mouse, device attributes, extended keyboard protocols) and yield none.
struct Parameters {
  std::array<int, 2> values{};
  std::size_t count = 0;
};

std::optional<Parameters> parse_parameters(std::string_view text) {
  Parameters parameters;
  if (text.empty()) return parameters;
  constexpr int LARGEST = 9999;
  parameters.count = 1;
  for (const char c : text) {
    if (c == ';') {
      if (parameters.count == parameters.values.size()) return std::nullopt;
      ++parameters.count;
    } else if (c >= '0' && c <= '9') {
      int& value = parameters.values[parameters.count - 1];
      value = std::min(value * 10 + (c - '0'), LARGEST + 1);
    } else {
      return std::nullopt;
    }
  }
  return parameters;
}

// xterm's modifier parameter: 1 + bits 1 Shift, 2 Alt, 4 Ctrl. Higher bits
// (Meta, Super, Hyper) have no PC counterpart.
std::optional<KeyModifiers> xterm_modifiers(int parameter) {
  const int bits = parameter <= 1 ? 0 : parameter - 1;
  if (bits > 7) return std::nullopt;
  return KeyModifiers{.shift = (bits & 1) != 0, .alt = (bits & 2) != 0, .ctrl = (bits & 4) != 0};
}

// `meta`: the key came behind the Esc that rxvt and PuTTY send for Alt.
KeyModifiers with_meta(KeyModifiers modifiers, bool meta) { return modifiers | KeyModifiers{.alt = meta}; }

// A key named by its final byte, as "CSI 1;m X" or "SS3 m X": the modifier
// parameter is the last one, and a first one of two must be 1.
std::optional<KeyModifiers> final_key_modifiers(const Parameters& parameters) {
  if (parameters.count == 2 && parameters.values[0] > 1) return std::nullopt;
  return xterm_modifiers(parameters.count == 0 ? 1 : parameters.values[parameters.count - 1]);
}

template <std::size_t N>
std::optional<KeyCode> final_key(const FinalKey (&table)[N], char final, const Parameters& parameters, bool meta) {
  const auto entry =
      std::find_if(std::begin(table), std::end(table), [final](const FinalKey& f) { return f.final == final; });
  if (entry == std::end(table)) return std::nullopt;
  const auto modifiers = final_key_modifiers(parameters);
  if (!modifiers) return std::nullopt;
  return pc_key_code(entry->key, with_meta(*modifiers | entry->implied, meta));
}

// "CSI number ~" with xterm's modifier as a second parameter, or with an
// rxvt modifier suffix instead of '~'.
std::optional<KeyCode> numbered_key(KeyModifiers suffix, const Parameters& parameters, bool meta,
                                    ShiftFunctionKeys shift_function_keys) {
  if (parameters.count == 0) return std::nullopt;
  const int number = parameters.values[0];
  const auto entry = std::find_if(std::begin(NUMBERED_KEYS), std::end(NUMBERED_KEYS),
                                  [number](const NumberedKey& k) { return k.number == number; });
  if (entry == std::end(NUMBERED_KEYS)) return std::nullopt;
  if (entry->vt220_only && shift_function_keys != ShiftFunctionKeys::Vt220) return std::nullopt;
  const auto modifiers = xterm_modifiers(parameters.count == 2 ? parameters.values[1] : 1);
  if (!modifiers) return std::nullopt;
  return pc_key_code(entry->key, with_meta(*modifiers | suffix | entry->implied, meta));
}

std::optional<KeyCode> csi_key(const Sequence& sequence, bool meta, ShiftFunctionKeys shift_function_keys) {
  if (!sequence.intermediates.empty()) return std::nullopt;
  const auto parameters = parse_parameters(sequence.parameters);
  if (!parameters) return std::nullopt;
  const auto suffix = std::find_if(std::begin(NUMBERED_FINALS), std::end(NUMBERED_FINALS),
                                   [&](const NumberedFinal& f) { return f.final == sequence.final; });
  if (suffix != std::end(NUMBERED_FINALS)) {
    return numbered_key(suffix->implied, *parameters, meta, shift_function_keys);
  }
  return final_key(CSI_FINALS, sequence.final, *parameters, meta);
}

std::optional<KeyCode> ss3_key(const Sequence& sequence, bool meta) {
  const auto parameters = parse_parameters(sequence.parameters);
  if (!parameters) return std::nullopt;
  const auto keypad = KEYPAD_FINALS.find(sequence.final);
  if (keypad == std::string_view::npos) return final_key(SS3_FINALS, sequence.final, *parameters, meta);
  // A keypad key types its character; with modifiers it has no PC code.
  if (meta || parameters->count != 0) return std::nullopt;
  return static_cast<KeyCode>(static_cast<std::uint8_t>(KEYPAD_CHARACTERS[keypad]));
}

// The Linux console's F1-F5: "CSI [" and a letter A-E.
DecodeStep decode_linux_function_key(std::string_view input, bool complete, bool meta) {
  constexpr std::size_t LENGTH = 4;
  if (input.size() < LENGTH) return cut_off(input, complete);
  const unsigned char letter = byte_at(input, 3);
  if (letter >= 'A' && letter <= 'E') {
    return produce(LENGTH,
                   pc_key_code(static_cast<Key>(static_cast<int>(Key::F1) + letter - 'A'), with_meta(NONE, meta)));
  }
  return swallow(is_final(letter) ? LENGTH : LENGTH - 1);
}

// A body that was read in part: wait for the rest, unless it already ran
// past any real sequence.
DecodeStep incomplete_body(std::string_view input, bool complete, std::size_t start) {
  if (input.size() - start >= MAX_SEQUENCE_BODY) return swallow(input.size());
  return cut_off(input, complete);
}

// `input` starts with ESC '['.
DecodeStep decode_csi(std::string_view input, bool complete, bool meta, ShiftFunctionKeys shift_function_keys) {
  constexpr std::size_t START = 2;
  if (input.size() > START && input[START] == '[') return decode_linux_function_key(input, complete, meta);
  const Scan scan = scan_sequence(input, START, true);
  if (scan.status == Scan::Incomplete) return incomplete_body(input, complete, START);
  if (scan.status == Scan::Broken) return swallow(scan.length);
  const Sequence& sequence = scan.sequence;
  // A mouse report of the oldest form carries three raw bytes behind "CSI M".
  if (sequence.final == 'M' && sequence.parameters.empty() && sequence.intermediates.empty()) {
    constexpr std::size_t MOUSE_BYTES = 3;
    if (input.size() < scan.length + MOUSE_BYTES) return cut_off(input, complete);
    return swallow(scan.length + MOUSE_BYTES);
  }
  return produce(scan.length, csi_key(sequence, meta, shift_function_keys));
}

// `input` starts with ESC 'O'.
DecodeStep decode_ss3(std::string_view input, bool complete, bool meta) {
  constexpr std::size_t START = 2;
  const Scan scan = scan_sequence(input, START, false);
  if (scan.status == Scan::Incomplete) return incomplete_body(input, complete, START);
  if (scan.status == Scan::Broken) return swallow(scan.length);
  return produce(scan.length, ss3_key(scan.sequence, meta));
}

// A device control or operating system command string (ESC P, ESC ]): a
// terminal's report, ended by ST (ESC \) or BEL. Swallowed whole.
DecodeStep decode_string(std::string_view input, bool complete) {
  for (std::size_t i = 2; i < input.size(); ++i) {
    const unsigned char byte = byte_at(input, i);
    if (byte == BEL) return swallow(i + 1);
    if (byte != ESC) continue;
    if (i + 1 == input.size()) break;
    // An Esc other than ST ends the string and starts something new.
    return swallow(input[i + 1] == '\\' ? i + 2 : i);
  }
  if (input.size() >= LONGEST_AWAITED_REPORT) return swallow(input.size());
  return cut_off(input, complete);
}

// ESC ESC: rxvt's and PuTTY's Alt before a function or cursor key, or else
// the Esc key followed by whatever comes next.
DecodeStep decode_meta(std::string_view input, bool complete, ShiftFunctionKeys shift_function_keys) {
  const std::string_view rest = input.substr(1);
  if (rest.size() == 1) return complete ? produce(1, KEY_ESC) : wait_for_more();
  const char introducer = rest[1];
  if (introducer != '[' && introducer != 'O') return produce(1, KEY_ESC);
  if (rest.size() == 2) return complete ? produce(1, KEY_ESC) : wait_for_more();
  const DecodeStep step =
      introducer == '[' ? decode_csi(rest, complete, true, shift_function_keys) : decode_ss3(rest, complete, true);
  if (step.consumed == 0) return step;
  return produce(step.consumed + 1, step.key);
}

DecodeStep decode_escape(std::string_view input, bool complete, ShiftFunctionKeys shift_function_keys) {
  if (input.size() == 1) return complete ? produce(1, KEY_ESC) : wait_for_more();
  const unsigned char second = byte_at(input, 1);
  const bool introducer = second == '[' || second == 'O' || second == 'P' || second == ']';
  // Alt-Shift-O and Alt-Shift-P (or Alt with Caps Lock) send what also opens
  // a sequence; nothing following in time tells them apart.
  if (introducer && input.size() == 2) {
    return complete ? produce(2, alt_key(static_cast<char>(second))) : wait_for_more();
  }
  switch (second) {
    case '[': return decode_csi(input, complete, false, shift_function_keys);
    case 'O': return decode_ss3(input, complete, false);
    case 'P':
    case ']': return decode_string(input, complete);
    case ESC: return decode_meta(input, complete, shift_function_keys);
    default: break;
  }
  return produce(2, alt_key(static_cast<char>(second)));
}

}  // namespace

DecodeStep decode_key(std::string_view input, bool complete, TerminalKind kind) {
  const unsigned char first = byte_at(input, 0);
  if (first == ESC) return decode_escape(input, complete, kind.shift_function_keys);
  if (first < 0x20 || first == 0x7F) return produce(1, control_key(first));
  if (first < 0x80) return produce(1, static_cast<KeyCode>(first));
  if (kind.encoding == InputEncoding::Latin1) return produce(1, text_key(first));
  return decode_utf8(input, complete);
}

KeyDecoder::KeyDecoder(TerminalKind kind, std::chrono::milliseconds esc_timeout)
    : kind_(kind), esc_timeout_(esc_timeout) {}

void KeyDecoder::feed(std::string_view bytes, std::chrono::milliseconds now) {
  if (bytes.empty()) return;
  // Bytes arriving after the timeout do not continue what was waiting.
  if (position_ < buffer_.size() && now >= last_input_ + esc_timeout_) timed_out_ = buffer_.size();
  compact();
  buffer_.append(bytes);
  last_input_ = now;
}

std::optional<KeyCode> KeyDecoder::next(std::chrono::milliseconds now) {
  while (position_ < buffer_.size()) {
    const bool timed_out = position_ < timed_out_;
    const std::size_t end = timed_out ? timed_out_ : buffer_.size();
    const bool complete = timed_out || now >= last_input_ + esc_timeout_;
    const DecodeStep step = decode_key(std::string_view(buffer_).substr(position_, end - position_), complete, kind_);
    if (step.consumed == 0) return std::nullopt;
    const bool discarded = position_ < discard_until_;
    position_ += step.consumed;
    if (step.key && !discarded) return step.key;
  }
  return std::nullopt;
}

std::optional<std::chrono::milliseconds> KeyDecoder::deadline() const {
  if (position_ == buffer_.size()) return std::nullopt;
  return last_input_ + esc_timeout_;
}

// Drops the decoded bytes once they are at least half of the buffer, so each
// byte is moved a bounded number of times and a long paste stays linear.
void KeyDecoder::compact() {
  if (position_ == 0 || position_ * 2 < buffer_.size()) return;
  buffer_.erase(0, position_);
  timed_out_ -= std::min(timed_out_, position_);
  discard_until_ -= std::min(discard_until_, position_);
  position_ = 0;
}

}  // namespace keytune
