#pragma once
// The DOS-style blocking key read without echo.

namespace keytune {

// A character code 1-255, or 0 for an extended key, whose scan code the
// next call returns. Shows the current screen before it waits.
int key_read();
// Forgets the keys typed ahead of the program, so that the next key read
// is one pressed from now on: what a question must be answered by.
void discard_typed_ahead();

}  // namespace keytune
