#pragma once
// What the screen shows while the program waits for a key, read as a user
// reads it: which screen or dialog is up, and what the next key answers.
#include <array>
#include <cstddef>
#include <string>

#include "platform/text_memory.h"

namespace keytune::soak {

// What a key answers at a wait.
enum class Prompt {
  ANY_KEY,             // "Press any key to continue" at start-up
  RECREATE_QUESTION,   // start-up: recreate a damaged USERCFG.TGM? [Y/n]
  LOSE_CHANGES,        // the CW-character editor: lose all changes? [y/N]
  OVERWRITE_QUESTION,  // a new program's file exists: overwrite? [y/N]
  CHANGED_QUESTION,    // another program changed the file: overwrite? [y/N]
  SAVE_QUESTION,       // save changes in a file? [Y/n]
  FILE_NAME,           // the name of a new program's file
  KEY_CAPTURE,         // a key or a key sequence, cancelled with Ctrl-C
  MESSAGE,             // an error or warning box
  OTHER,               // menus, tables, entries, choices: Esc leaves
};

// The screens and dialogs the soak reports on, each found by a text only it shows.
struct Landmark {
  const char* name;
  const char* text;
};
inline constexpr Landmark LANDMARKS[] = {
    {"start-up messages", "Press any key to continue"},
    {"start-up: recreate USERCFG.TGM?", "Do you want to recreate the file"},
    {"top-level menu", "Select which options to configure:"},
    {"global options", "The global options (stored in"},
    {"contest-program selection", "Select the contest-program for which to configure:"},
    {"contest-program options", "The contest-program specific options"},
    {"program-specific global options", "Program specific 'global options'"},
    {"CW-character table", "CW-character settings"},
    {"error box", "ERROR!"},
    {"failed save: creating", "Error creating file"},
    {"failed save: writing", "Error writing file"},
    {"warning box", "WARNING!"},
    {"save question", "Save changes in file"},
    {"save question, new file", "Save changes in a new TGM-file?"},
    {"file name entry", "Enter filename:"},
    {"overwrite question", "already exists! Overwrite?"},
    {"changed-file question", "was changed by another program! Overwrite?"},
    {"lose changes question", "Lose all changes?"},
    {"callsign entry", "Enter your callsign:"},
    {"port choice", "Select the port"},
    {"pin choice", "Select the pin"},
    {"polarity choice", "Select the polarity"},
    {"exchange entry", "Enter exchange:"},
    {"time entry", "Enter the time (in dits):"},
    {"delay entry", "Enter the delay (in ms):"},
    {"CW-speed entry", "Enter the CW-speed (in wpm):"},
    {"CQ TEST choice", "The start of your CQ:"},
    {"initialization key capture", "Hit the initialization key"},
    {"disable key capture", "Hit the disable key"},
    {"key sequence entry", "Enter the keys forming the sequence"},
    {"sequence length warning", "The length of the entered sequence exceeds"},
    {"CW key capture", "Hit the key to assign"},
    {"new CW-character entry", "Enter the CW-character:"},
    {"program name entry", "Program name:"},
    {"speed display X entry", "Enter the X-coordinate (255=NO DISPLAY):"},
    {"speed display Y entry", "Enter the Y-coordinate:"},
    {"foreground colour choice", "Foreground color"},
    {"background colour choice", "Background color"},
    {"speed unit choice", "Speed unit"},
    {"call field X entry", "Enter the X-coordinate (255=DO NOT USE):"},
    {"speed keys capture", "Hit the <speed down> key"},
    {"discarded key capture", "Hit the key you want to be discarded"},
    {"clear key capture", "Hit the clear-key"},
    {"advance key capture", "Hit the key to advance to next field"},
    {"after-599 key capture", "Hit the key to send after 599"},
    {"confirmation key capture", "Hit the confirmation key"},
    {"uninstall key capture", "Hit the key, upon which to uninstall"},
    {"space length entry", "Space's length (in dits):"},
    {"space key capture", "Hit the key to use as a 'space'"},
    {"trapped key capture", "Hit the key to trap"},
};
inline constexpr std::size_t LANDMARK_COUNT = std::size(LANDMARKS);

class ScreenReading {
 public:
  ScreenReading(const TextMemory& cells, int cursor_column, int cursor_row);

  bool shows(const char* text) const { return text_.find(text) != std::string::npos; }
  Prompt prompt() const;
  // A full screen's option list waits for a key: its title and help bar,
  // and the cursor on the list's text column.
  bool full_screen_menu() const;
  bool top_level_menu() const;
  // Whether the screen is the plain one a run ends with.
  bool plain() const;
  std::array<bool, LANDMARK_COUNT> landmarks() const;
  const std::string& text() const { return text_; }

 private:
  const TextMemory& cells_;
  int cursor_column_;
  int cursor_row_;
  std::string text_;  // 25 rows of 80 characters, each ended by a line feed
};

}  // namespace keytune::soak
