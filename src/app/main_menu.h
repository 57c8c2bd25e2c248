#pragma once

namespace keytune {

// The top-level menu; returns when the user leaves it with Esc.
void main_menu();

}  // namespace keytune
