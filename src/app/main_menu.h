#pragma once

namespace keytune {

// The top-level menu; returns when the user leaves it with Esc.
void main_menu();
// Draws its screen: title, help bars, heading and the menu lines.
void draw_main_menu();

}  // namespace keytune
