/*
 * Compares two termios records and, on a mismatch, names both in full. The comparison covers the
 * four flag words, both speeds and every control character. Other members of the struct are not
 * compared.
 */
#include "e2e/terminal_modes.h"

#include <algorithm>
#include <iterator>
#include <sstream>

namespace keytune::e2e {

// Flag words are printed in hex and the speeds in decimal, followed by every control character as
// a number.
std::string describe_modes(const termios& modes) {
  std::ostringstream out;
  out << std::hex << "iflag " << modes.c_iflag << ", oflag " << modes.c_oflag << ", cflag " << modes.c_cflag
      << ", lflag " << modes.c_lflag << std::dec << ", speed " << cfgetispeed(&modes) << "/" << cfgetospeed(&modes)
      << ", cc";
  for (const cc_t c : modes.c_cc) out << " " << static_cast<int>(c);
  return out.str();
}

::testing::AssertionResult same_modes(const termios& expected, const termios& actual) {
  // Speeds are read through cfgetispeed and cfgetospeed rather than from fields, because termios
  // does not fix where they are stored.
  const bool same = expected.c_iflag == actual.c_iflag && expected.c_oflag == actual.c_oflag &&
                    expected.c_cflag == actual.c_cflag && expected.c_lflag == actual.c_lflag &&
                    cfgetispeed(&expected) == cfgetispeed(&actual) && cfgetospeed(&expected) == cfgetospeed(&actual) &&
                    std::equal(std::begin(expected.c_cc), std::end(expected.c_cc), std::begin(actual.c_cc));
  if (same) return ::testing::AssertionSuccess();
  // The failure message holds both full descriptions, so a failing test shows which member
  // differs.
  return ::testing::AssertionFailure() << "terminal modes differ\n  expected: " << describe_modes(expected)
                                       << "\n  actual:   " << describe_modes(actual);
}

}  // namespace keytune::e2e
