#pragma once
// The program's complete little dialogs: an error or a warning that waits
// for any key, and a question answered with one key.
#include <string_view>

namespace keytune {

// How the user answered a confirm_box.
enum class Answer { YES, NO, CANCELLED };

// The answer of every key but the one that names the other answer.
enum class DefaultAnswer { YES, NO };

// Whether Esc cancels the question or answers it as any other key does.
enum class EscKey { CANCELS, ANSWERS };

// The message (at most 127 characters; a line feed and a blank start each
// further line) in an "ERROR!" window with two beeps, until a key is
// pressed. The message is shown as text, whatever characters it holds. The
// print colour is kept; the print position is left inside the closed box.
void error_box(std::string_view message);

// As error_box, in a "WARNING!" window one row taller, with one beep.
void warning_box(std::string_view message);

// Asks the question in a window with the given title and echoes the key
// that answers it: the default answer unless the key names the other one
// (Y or N, either case). Extended keys are ignored.
Answer confirm_box(DefaultAnswer default_answer, EscKey esc, const char* title, std::string_view question);

}  // namespace keytune
