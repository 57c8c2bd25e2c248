#pragma once
// Everything the emulated PC keeps for the whole run, in one place: what
// the text memory shows, the console's text window, how the display shows
// the attributes, a scan code not yet read, and the faults tests inject into
// the file services.
#include "platform/console.h"
#include "platform/display.h"
#include "platform/dos_files.h"
#include "platform/text_memory.h"

namespace keytune {

struct PlatformState {
  TextMemory text_memory{};
  TextWindowState console{};
  Display display = Display::COLOUR;
  int pending_scan_code = -1;  // the second half of an extended key, until it is read
  FileFaults file_faults{};
};

extern PlatformState platform_state;

// Back to how a new run starts; the attached terminal stays.
void reset_platform_state();

}  // namespace keytune
