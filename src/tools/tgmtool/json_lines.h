#pragma once
// A JSON document with the line each of its values starts on, so that a
// message about a value can name its line.
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace keytune::tgmtool {

using Json = nlohmann::ordered_json;

// The json library's move asserts its invariants, which every parsed
// document keeps; nothing is thrown.
struct LinedJson {  // NOLINT(bugprone-exception-escape)
  Json document;
  // By JSON pointer: the line of an object member's name, or of an array
  // element's first character.
  std::map<std::string, int> lines;
};

// Text that is not JSON, an object that names a member twice, or nesting
// deeper than MAX_NESTING.
struct JsonTextError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A document that describes no record: the line and the field it is about.
struct JsonFieldError : std::runtime_error {
  JsonFieldError(int at_line, std::string at_field, const std::string& message)
      : std::runtime_error(message), line(at_line), field(std::move(at_field)) {}
  int line;
  std::string field;  // empty where the document as a whole is wrong
};

// An export nests a few levels deep; a document nested deeper describes no
// record and is refused before it is built.
inline constexpr int MAX_NESTING = 16;

// Throws JsonTextError, or JsonFieldError for a number beyond any range.
LinedJson parse_lined_json(std::string_view text);

// The pointer of a member or element below a pointer.
std::string member_pointer(const std::string& pointer, std::string_view name);
std::string element_pointer(const std::string& pointer, std::size_t index);

// How messages name a member or element below a value named `path`: names
// of lower-case letters, digits and '_' follow a point, others and indices
// stand in brackets, as in program_options.keyer_connection.pin or
// cw_settings.cw_table[.-].
std::string member_path(const std::string& path, std::string_view name);
std::string element_path(const std::string& path, std::size_t index);

// The line of the value at the pointer, or of the nearest value above it
// that has one; 1 when none has.
int line_of(const LinedJson& json, std::string pointer);

}  // namespace keytune::tgmtool
