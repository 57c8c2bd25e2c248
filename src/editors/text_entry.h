#pragma once
// Texts typed into the editors' input boxes.
#include <string>

namespace keytune {

// Turns the letters a-z into A-Z; every other byte stays as typed.
void upper_case_letters(std::string& text);

}  // namespace keytune
