#pragma once
// The DOS-style blocking key read without echo.

namespace keytune {

// A character code 1-255, or 0 for an extended key, whose scan code the
// next call returns. Shows the current screen before it waits.
int key_read();

}  // namespace keytune
