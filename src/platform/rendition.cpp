#include "platform/rendition.h"

#include <string_view>

namespace keytune {
namespace {

// DOS numbers colours blue-green-red from bit 0, ANSI red-green-blue.
constexpr int ansi_colour(int dos_colour) { return (dos_colour & 2) | (dos_colour & 1) << 2 | (dos_colour & 4) >> 2; }

// As a monochrome display shows an attribute: a light background as
// reverse video, a bright foreground as bold, nothing else. Every
// background other than the two that screens are cleared in (black and
// blue) counts as light, so that the colour scheme's bars, help bars and
// edit fields stand out too when no colour may be used.
Rendition monochrome_rendition(int foreground, int background) {
  Rendition look;
  look.reverse = background != 0 && background != 1;
  look.bold = (foreground & 8) != 0;
  return look;
}

// SGR parameters, written into a buffer of their own.
class Parameters {
 public:
  void add(int code) {
    if (length_ > 0) text_[length_++] = ';';
    if (code >= 100) text_[length_++] = static_cast<char>('0' + code / 100);
    if (code >= 10) text_[length_++] = static_cast<char>('0' + code / 10 % 10);
    text_[length_++] = static_cast<char>('0' + code % 10);
  }
  std::string_view view() const { return {text_, length_}; }
  std::size_t size() const { return length_; }

 private:
  char text_[32];  // "22;25;27;97;107" is as long as they get
  std::size_t length_ = 0;
};

// Only the number of bytes the parameters take: the planner weighs many
// changes and sends few.
class ParameterSize {
 public:
  void add(int code) { size_ += (size_ > 0 ? 1 : 0) + (code >= 100 ? 3 : code >= 10 ? 2 : 1); }
  std::size_t size() const { return size_; }

 private:
  std::size_t size_ = 0;
};

template <typename Sink>
void add_effect(Sink& parameters, bool from, bool to, int on_code, int off_code) {
  if (from != to) parameters.add(to ? on_code : off_code);
}

template <typename Sink>
void add_changes(Sink& parameters, const Rendition& from, const Rendition& to) {
  add_effect(parameters, from.bold, to.bold, 1, 22);
  add_effect(parameters, from.blink, to.blink, 5, 25);
  add_effect(parameters, from.reverse, to.reverse, 7, 27);
  if (from.foreground != to.foreground) parameters.add(to.foreground);
  if (from.background != to.background) parameters.add(to.background);
}

// The shorter of two ways from one look to the other: switching what
// differs, or a reset followed by what the new look has.
template <typename Sink>
Sink change_parameters(const Rendition& from, const Rendition& to) {
  Sink changes;
  add_changes(changes, from, to);
  Sink reset;
  reset.add(0);
  add_changes(reset, Rendition{}, to);
  return reset.size() < changes.size() ? reset : changes;
}

constexpr std::size_t SGR_FRAME_SIZE = 3;  // ESC [ ... m

}  // namespace

Rendition rendition_of(std::uint8_t attribute, int colours) {
  const int foreground = attribute & 0x0F;
  const int background = attribute >> 4 & 7;
  if (colours < 8) return monochrome_rendition(foreground, background);
  Rendition look;
  const bool bright = (foreground & 8) != 0;
  look.foreground = static_cast<std::uint8_t>((bright && colours >= 16 ? 90 : 30) + ansi_colour(foreground));
  look.background = static_cast<std::uint8_t>(40 + ansi_colour(background));
  look.bold = bright && colours < 16;
  look.blink = (attribute & 0x80) != 0;
  return look;
}

std::string sgr_change(const Rendition& from, const Rendition& to) {
  if (from == to) return {};
  std::string sequence = "\x1b[";
  sequence += change_parameters<Parameters>(from, to).view();
  sequence += 'm';
  return sequence;
}

std::size_t sgr_change_size(const Rendition& from, const Rendition& to) {
  return from == to ? 0 : change_parameters<ParameterSize>(from, to).size() + SGR_FRAME_SIZE;
}

}  // namespace keytune
