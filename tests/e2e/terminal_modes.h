#pragma once
// Comparing the modes of a terminal (termios), naming what differs.
#include <gtest/gtest.h>
#include <termios.h>

#include <string>

namespace keytune::e2e {

std::string describe_modes(const termios& modes);

::testing::AssertionResult same_modes(const termios& expected, const termios& actual);

}  // namespace keytune::e2e
