/*
 * Lays out a JSON value by trying it flat first: one_line renders it with ", " and ": " between
 * items, and write keeps that text when the value is a scalar, empty, a list of plain values, or
 * fits WIDTH from the column it starts at. Otherwise write puts each bracket and item on its own
 * line, two blanks deeper, and recurses into every item with its own column.
 */
#include "tools/tgmtool/json_text.h"

#include <algorithm>

namespace keytune::tgmtool {
namespace {

constexpr std::size_t WIDTH = 100;
constexpr std::size_t INDENT = 2;

std::string one_line(const Json& value) {
  if (!value.is_structured()) return value.dump();
  std::string text = value.is_array() ? "[" : "{";
  bool first = true;
  for (const auto& item : value.items()) {
    if (!first) text += ", ";
    first = false;
    if (value.is_object()) text += Json(item.key()).dump() + ": ";
    text += one_line(item.value());
  }
  return text + (value.is_array() ? "]" : "}");
}

bool plain_list(const Json& value) {
  return value.is_array() && std::ranges::none_of(value, [](const Json& element) { return element.is_structured(); });
}

// column: where the value starts on its line.
void write(const Json& value, std::size_t indent, std::size_t column, std::string& out) {
  const std::string flat = one_line(value);
  // A plain list stays on one line even past WIDTH. Otherwise the flat text needs one column to
  // spare: at column 10, a flat text of 89 characters gives 100 and stays, while 90 breaks.
  if (!value.is_structured() || value.empty() || plain_list(value) || column + flat.size() + 1 <= WIDTH) {
    out += flat;
    return;
  }
  out += value.is_array() ? "[\n" : "{\n";
  const std::string inner(indent + INDENT, ' ');
  bool first = true;
  for (const auto& item : value.items()) {
    if (!first) out += ",\n";
    first = false;
    const std::string key = value.is_object() ? Json(item.key()).dump() + ": " : "";
    out += inner + key;
    // The item's column counts both the indent and its key, so a member's value is measured from
    // where it really starts.
    write(item.value(), indent + INDENT, inner.size() + key.size(), out);
  }
  out += "\n" + std::string(indent, ' ') + (value.is_array() ? "]" : "}");
}

}  // namespace

std::string json_text(const Json& value) {
  std::string out;
  write(value, 0, 0, out);
  return out + "\n";
}

}  // namespace keytune::tgmtool
