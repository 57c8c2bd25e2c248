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

}  // namespace keytune::tgmtool
