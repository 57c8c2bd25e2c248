#include "platform/display.h"

namespace keytune {
namespace {

Display display = Display::COLOUR;

}  // namespace

void set_display(Display shown_as) { display = shown_as; }

Display current_display() { return display; }

}  // namespace keytune
