#pragma once
// A JSON document with the line each of its values starts on, so that a
// message about a value can name its line.
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace keytune::tgmtool {

using Json = nlohmann::ordered_json;

struct LinedJson {
  Json document;
  // By JSON pointer: the line of an object member's name, or of an array
  // element's first character.
  std::map<std::string, int> lines;
};

// Text that is not JSON, or an object that names a member twice.
struct JsonTextError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

LinedJson parse_lined_json(std::string_view text);

// The pointer of a member or element below a pointer.
std::string member_pointer(const std::string& pointer, std::string_view name);
std::string element_pointer(const std::string& pointer, std::size_t index);

// The line of the value at the pointer, or of the nearest value above it
// that has one; 1 when none has.
int line_of(const LinedJson& json, std::string pointer);

}  // namespace keytune::tgmtool
