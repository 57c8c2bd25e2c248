/*
 * Builds the too-small note, shortened to the terminal's width.
 */
#include "platform/size_message.h"

#include <algorithm>
#include <string>

namespace keytune {

std::string size_message(int columns, int rows) {
  const std::string size = std::to_string(columns) + "x" + std::to_string(rows);
  std::string message = "KEYTUNE needs a terminal of at least 80x25; this one is " + size + ".";
  // At 40 columns the 62-character sentence gives way to "Need 80x25, have 40x20"; at 10 columns
  // that is cut to "Need 80x25".
  if (message.size() > static_cast<std::size_t>(columns)) message = "Need 80x25, have " + size;
  // Negative widths give an empty line.
  if (message.size() > static_cast<std::size_t>(columns))
    message.resize(static_cast<std::size_t>(std::max(columns, 0)));
  return message;
}

}  // namespace keytune
