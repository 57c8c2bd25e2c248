#include "platform/rendition.h"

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

void add_parameter(std::string& parameters, int code) {
  if (!parameters.empty()) parameters += ';';
  parameters += std::to_string(code);
}

void add_effect(std::string& parameters, bool from, bool to, int on_code, int off_code) {
  if (from != to) add_parameter(parameters, to ? on_code : off_code);
}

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
  std::string changes;
  add_effect(changes, from.bold, to.bold, 1, 22);
  add_effect(changes, from.blink, to.blink, 5, 25);
  add_effect(changes, from.reverse, to.reverse, 7, 27);
  if (from.foreground != to.foreground) add_parameter(changes, to.foreground);
  if (from.background != to.background) add_parameter(changes, to.background);

  const Rendition plain;
  std::string reset = "0";
  add_effect(reset, false, to.bold, 1, 22);
  add_effect(reset, false, to.blink, 5, 25);
  add_effect(reset, false, to.reverse, 7, 27);
  if (to.foreground != plain.foreground) add_parameter(reset, to.foreground);
  if (to.background != plain.background) add_parameter(reset, to.background);

  return "\x1b[" + (reset.size() < changes.size() ? reset : changes) + "m";
}

}  // namespace keytune
