/*
 * Turns a record into JSON. A JsonWriter is passed to global_option_fields or
 * contest_program_fields, which call one of its methods per field. Each method puts a named member
 * into the object current_ points to, and object or objects point current_ at a child while their
 * body runs. record_to_json then imports its own output and compares the rebuilt bytes with the
 * original in each region that import reports as unused. Only the regions that differ are kept, as
 * hex under UNUSED_MEMBER, so that import can restore them.
 */
#include "tools/tgmtool/json_export.h"

#include <cstdio>
#include <utility>

#include "config/record_image.h"
#include "tools/tgmtool/cp437_text.h"
#include "tools/tgmtool/json_import.h"
#include "tools/tgmtool/json_words.h"
#include "tools/tgmtool/record_fields.h"

namespace keytune::tgmtool {
namespace {

Json name_or_number(int value, ValueNames names, Marker marker) {
  // The marker is tested before the names, so a value equal to both is written as DEFAULT. A value
  // with neither stays a plain number.
  if (marker && value == *marker) return DEFAULT_WORD;
  for (const ValueName& named : names) {
    if (named.value == value) return named.name;
  }
  return value;
}

template <std::size_t Length>
Json key_list_json(const le_u16 (&words)[Length], bool meaningful) {
  Json keys = Json::array();
  // A list that is not meaningful is written empty whatever its words hold. Otherwise the list
  // ends at the first KEY_NONE, which is not written.
  for (std::size_t i = 0; meaningful && i < Length && words[i] != KEY_NONE; ++i) keys.push_back(key_word(words[i]));
  return keys;
}

// Builds the JSON of a record field by field.
class JsonWriter {
 public:
  explicit JsonWriter(Json& top) : current_(&top) {}

  template <typename Word>
  void named(std::string_view name, const Word& word, ValueNames names, Marker marker) {
    put(name, name_or_number(static_cast<Stored<Word>>(word), names, marker));
  }

  template <std::size_t Count>
  void named_array(std::string_view name, const le_i16 (&words)[Count], ValueNames names, Marker marker) {
    Json values = Json::array();
    for (const le_i16& word : words) values.push_back(name_or_number(word, names, marker));
    put(name, std::move(values));
  }

  template <std::size_t Size>
  void text(std::string_view name, const char (&chars)[Size]) {
    put(name, utf8_text(field_text(chars)));
  }

  void key(std::string_view name, const le_u16& word, Marker marker) {
    put(name, marker && word == *marker ? Json(DEFAULT_WORD) : Json(key_word(word)));
  }

  template <std::size_t Length>
  void key_list(std::string_view name, const le_u16 (&words)[Length], bool meaningful) {
    put(name, key_list_json(words, meaningful));
  }

  template <std::size_t Count, std::size_t Length>
  void key_lists(std::string_view name, const le_u16 (&lists)[Count][Length]) {
    Json values = Json::array();
    for (const auto& words : lists) values.push_back(key_list_json(words, true));
    put(name, std::move(values));
  }

  void cw_table(std::string_view name, const le_u16 (&words)[CW_TABLE_ENTRIES]) {
    Json table = Json::object();
    for_each_table_code([&](MorseCode code) { table[*morse_word(code)] = cw_value_word(words[cw_table_index(code)]); });
    put(name, std::move(table));
  }

  void user_chars(std::string_view name, const UserCwChar (&chars)[USER_CW_CHAR_COUNT]) {
    Json list = Json::array();
    for (const UserCwChar& user : chars) {
      // A code of 0 ends the list, and the entries after it are not written here. A code without a
      // Morse word is written as null, which import reads as 0xFFFF.
      if (user.code == 0) break;
      const std::optional<std::string> code = morse_word(user.code);
      list.push_back(Json{{"code", code ? Json(*code) : Json(nullptr)}, {"key", cw_value_word(user.key)}});
    }
    put(name, std::move(list));
  }

  void cq_parts(std::string_view name, const le_u16& word) {
    const std::uint16_t parts = word;
    // A value above CQ_PARTS_LARGEST cannot be split into named parts, so it stays a number.
    // Otherwise 9, for example, becomes start 9 & 3 = 1 and end 9 >> 2 = 2.
    if (parts > CQ_PARTS_LARGEST) {
      put(name, parts);
      return;
    }
    put(name, Json{{"start", name_or_number(parts & 3, CQ_STARTS, std::nullopt)},
                   {"end", name_or_number(parts >> 2, CQ_ENDS, std::nullopt)}});
  }

  template <typename Body>
  void object(std::string_view name, Body body) {
    put(name, filled(body));
  }

  template <typename Body>
  void objects(std::string_view name, int count, Body body) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back(filled([&] { body(i); }));
    put(name, std::move(list));
  }

 private:
  void put(std::string_view name, Json value) { (*current_)[std::string(name)] = std::move(value); }

  // The object that the body's fields go into.
  template <typename Body>
  Json filled(Body body) {
    Json child = Json::object();
    // The outer object is saved and restored around the body, so nested object and objects calls
    // each fill their own child.
    Json* outer = std::exchange(current_, &child);
    body();
    current_ = outer;
    return child;
  }

  Json* current_;
};

// The output is two upper-case hex digits per byte with one blank between them, such as "0A 1B",
// the form bytes_from_hex reads. The pair buffer holds the two digits and the NUL.
std::string hex_bytes(std::span<const std::byte> bytes) {
  std::string text;
  for (const std::byte byte : bytes) {
    char pair[4];
    std::snprintf(pair, sizeof pair, "%02X", std::to_integer<unsigned>(byte));
    if (!text.empty()) text += ' ';
    text += pair;
  }
  return text;
}

std::span<const std::byte> bytes_of(const OptionRecord& record) {
  // The span looks into the record held by the variant and is valid only while that record lives.
  return std::visit([](const auto& r) { return std::span<const std::byte>(image_bytes(r)); }, record);
}

}  // namespace

Json record_to_json(const OptionRecord& record) {
  Json json = Json::object();
  JsonWriter writer(json);
  if (const auto* options = std::get_if<GlobalOptions>(&record)) {
    json[std::string(RECORD_MEMBER)] = GLOBAL_OPTIONS_RECORD;
    global_option_fields(writer, *options, false);
  } else {
    json[std::string(RECORD_MEMBER)] = CONTEST_PROGRAM_RECORD;
    contest_program_fields(writer, std::get<ContestProgramConfig>(record));
  }

  // What import makes of the fields alone tells which bytes without
  // meaning it would not give back.
  const ImportedFields imported = import_fields(LinedJson{json, {}});
  const std::span<const std::byte> original = bytes_of(record);
  const std::span<const std::byte> rebuilt = bytes_of(imported.record);
  Json unused = Json::object();
  for (const auto& [path, region] : imported.unused_regions) {
    const auto part = original.subspan(region.offset, region.size);
    // Only differing regions are kept. For example, a text "AB" in an 11-byte field followed by
    // zeros rebuilds the same and is left out, but leftover bytes after its NUL would be kept.
    if (!std::ranges::equal(part, rebuilt.subspan(region.offset, region.size))) unused[path] = hex_bytes(part);
  }
  // When every region matches, the member is left out altogether.
  if (!unused.empty()) json[std::string(UNUSED_MEMBER)] = std::move(unused);
  return json;
}

}  // namespace keytune::tgmtool
