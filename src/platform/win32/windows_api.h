#pragma once
// <windows.h> for the console backend, without the macros that clash with
// the program's own names (DELETE, the scan code of the Delete key).
#include <windows.h>
#undef DELETE
