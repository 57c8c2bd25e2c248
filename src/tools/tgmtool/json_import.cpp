/*
 * Reads a JSON export back into a record. JsonReader offers the same method names as the export's
 * writer, so the same field walks drive it. For each field it reads the named member, checks its
 * type and range, stores the value in the record's bytes and marks those bytes in
 * ImportedFields::written. A stack of Levels, one per open JSON object, records which members were
 * read, and a member left over fails as "no such field". Fields whose bytes past their content
 * carry no meaning register unused regions by path. record_from_json then lays the hex under
 * UNUSED_MEMBER over those regions, but only on bytes that no field wrote.
 */
#include "tools/tgmtool/json_import.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <set>
#include <span>
#include <type_traits>

#include "config/record_image.h"
#include "tools/tgmtool/cp437_text.h"
#include "tools/tgmtool/json_words.h"
#include "tools/tgmtool/record_fields.h"

namespace keytune::tgmtool {
namespace {

// Where a value is: its JSON pointer, for its line, and its name in
// messages, such as program_options.keyer_connection.pin or
// cw_settings.cw_table[.-].
struct Place {
  // The JSON pointer is used only to find the value's line with line_of.
  std::string pointer;
  // The dotted path is the name used in messages and the key of unused regions.
  std::string path;
};

Place member_place(const Place& object, std::string_view name) {
  return {member_pointer(object.pointer, name), member_path(object.path, name)};
}

Place element_place(const Place& list, std::size_t index) {
  return {element_pointer(list.pointer, index), element_path(list.path, index)};
}

std::string names_text(ValueNames names) {
  std::string text;
  // For names A and B the result is "A", "B" with the quotes, for use in an error message.
  for (const ValueName& named : names) text += (text.empty() ? "\"" : ", \"") + std::string(named.name) + "\"";
  return text;
}

class JsonReader {
 public:
  JsonReader(const LinedJson& json, std::span<std::byte> bytes, ImportedFields& out)
      : json_(json), start_(bytes.data()), out_(out) {
    // Every byte starts unwritten; wrote marks the bytes that fields fill.
    out_.written.assign(bytes.size(), false);
  }

  // The whole document as one object; the members besides the fields are
  // read elsewhere.
  template <typename Body>
  void document(Body body) {
    within(json_.document, Place{}, [&] {
      // These two members are marked as read so that the leftover check at the top level accepts
      // them; import_fields and record_from_json read them directly.
      levels_.back().used.insert(std::string(RECORD_MEMBER));
      levels_.back().used.insert(std::string(UNUSED_MEMBER));
      body();
    });
  }

  template <typename Word>
  void named(std::string_view name, Word& word, ValueNames names, Marker marker) {
    using Value = Stored<Word>;
    const Place at = place(name);
    // The limits come from the stored type, so an int16 field accepts -32768..32767 or a name.
    word = static_cast<Value>(read_named(member(name), at, names, marker, std::numeric_limits<Value>::min(),
                                         std::numeric_limits<Value>::max()));
    wrote(&word, sizeof word);
  }

  template <std::size_t Count>
  void named_array(std::string_view name, le_i16 (&words)[Count], ValueNames names, Marker marker) {
    const Place at = place(name);
    const Json& json = member(name);
    // The list must have exactly Count values, neither fewer nor more.
    if (!json.is_array() || json.size() != Count) fail(at, "not a list of " + std::to_string(Count) + " values");
    for (std::size_t i = 0; i < Count; ++i) {
      words[i] = static_cast<std::int16_t>(read_named(json[i], element_place(at, i), names, marker,
                                                      std::numeric_limits<std::int16_t>::min(),
                                                      std::numeric_limits<std::int16_t>::max()));
      wrote(&words[i], sizeof words[i]);
    }
  }

  template <std::size_t Size>
  void text(std::string_view name, char (&chars)[Size]) {
    const Place at = place(name);
    const Json& json = member(name);
    if (!json.is_string()) fail(at, "not a text");
    const std::optional<std::string> bytes = cp437_text(json.get_ref<const std::string&>());
    if (!bytes) fail(at, "a character that the code page of the files does not have");
    // A text of exactly Size bytes fits without a NUL. For example, an 11-byte field takes 11
    // characters and refuses 12.
    if (bytes->size() > Size) fail(at, "longer than the " + std::to_string(Size) + " characters of its field");
    std::ranges::copy(*bytes, chars);
    if (bytes->size() < Size) chars[bytes->size()] = '\0';
    // Only the text and its NUL count as written. For "AB" in an 11-byte field that is 3 bytes,
    // and the other 8 stay open for unused bytes.
    wrote(chars, std::min(bytes->size() + 1, Size));
    // The whole field is registered as unused, but record_from_json skips bytes already written,
    // so the text itself is kept.
    unused(at, chars, Size);
  }

  void key(std::string_view name, le_u16& word, Marker marker) {
    const Place at = place(name);
    const std::string& text = string_of(member(name), at, "not a key");
    if (text == DEFAULT_WORD) {
      // Without a marker, which is the case for USERCFG.TGM, DEFAULT is refused.
      if (!marker) fail(at, "DEFAULT stands only in program-specific options");
      word = static_cast<std::uint16_t>(*marker);
    } else {
      // A WordError from decoding the word becomes a JsonFieldError at this field's place.
      word = from_word(at, [&] { return key_from_word(text); });
    }
    wrote(&word, sizeof word);
  }

  template <std::size_t Length>
  void key_list(std::string_view name, le_u16 (&words)[Length], bool meaningful) {
    const Place at = place(name);
    read_key_list(member(name), at, words, meaningful);
  }

  template <std::size_t Count, std::size_t Length>
  void key_lists(std::string_view name, le_u16 (&lists)[Count][Length]) {
    const Place at = place(name);
    const Json& json = member(name);
    if (!json.is_array() || json.size() != Count) {
      fail(at, "not a list of " + std::to_string(Count) + " lists of keys");
    }
    for (std::size_t i = 0; i < Count; ++i) read_key_list(json[i], element_place(at, i), lists[i], true);
  }

  void cw_table(std::string_view name, le_u16 (&words)[CW_TABLE_ENTRIES]) {
    const Place at = place(name);
    within(member(name), at, [&] {
      for_each_table_code([&](MorseCode code) {
        const std::string member_name = *morse_word(code);
        // Each table code's Morse word must be present as a member, and within rejects any other
        // member of the table.
        const Place entry = place(member_name);
        le_u16& word = words[cw_table_index(code)];
        word = cw_value(member(member_name), entry);
        wrote(&word, sizeof word);
      });
    });
    // These two words are never filled by the loop above. They are registered under the table's
    // path with "[126..127]" added, so export keeps them when they are not zero.
    unused(Place{at.pointer, at.path + "[126..127]"}, &words[MORSE_NO_ELEMENT - FIRST_TABLE_CODE], 2 * sizeof words[0]);
  }

  void user_chars(std::string_view name, UserCwChar (&chars)[USER_CW_CHAR_COUNT]) {
    const Place at = place(name);
    const Json& json = member(name);
    if (!json.is_array()) fail(at, "not a list");
    if (json.size() > USER_CW_CHAR_COUNT) {
      fail(at, "more than the " + std::to_string(USER_CW_CHAR_COUNT) + " characters it holds");
    }
    for (std::size_t k = 0; k < json.size(); ++k) {
      within(json[k], element_place(at, k), [&] {
        UserCwChar& user = chars[k];
        const Place code_at = place("code");
        const Json& code = member("code");
        if (code.is_null()) {
          // A null code stands for 0xFFFF, matching the null that export writes for a code without
          // a Morse word.
          user.code = 0xFFFF;
        } else {
          const std::string& text = string_of(code, code_at, "not a Morse code");
          user.code = from_word(code_at, [&] { return morse_from_word(text); });
        }
        // A code that decodes to 0 would end the list early, so it is refused.
        if (user.code == 0) fail(code_at, "fifteen dots, the code 0, end the list");
        user.key = cw_value(member("key"), place("key"));
        wrote(&user, sizeof user);
      });
    }
    // A shorter list gets a code of 0 to end it; a full list has no end marker. Only that code is
    // marked written; its key and the later entries are left to unused bytes.
    if (json.size() < USER_CW_CHAR_COUNT) {
      chars[json.size()].code = 0;
      wrote(&chars[json.size()].code, sizeof chars[0].code);
    }
    unused(at, chars, sizeof chars);
  }

  void cq_parts(std::string_view name, le_u16& word) {
    const Place at = place(name);
    const Json& json = member(name);
    if (json.is_object()) {
      within(json, at, [&] {
        const long start = read_named(member("start"), place("start"), CQ_STARTS, std::nullopt, 0, 3);
        const long end = read_named(member("end"), place("end"), CQ_ENDS, std::nullopt, 0, 3);
        // For example, start 1 and end 2 give 2 * 4 + 1 = 9.
        word = static_cast<std::uint16_t>(end * 4 + start);
      });
    } else {
      // The plain number form takes the values that export could not split, anywhere in 0..0xFFFF,
      // and accepts no names.
      word = static_cast<std::uint16_t>(read_named(json, at, {}, std::nullopt, 0, 0xFFFF));
    }
    wrote(&word, sizeof word);
  }

  template <typename Body>
  void object(std::string_view name, Body body) {
    const Place at = place(name);
    within(member(name), at, body);
  }

  template <typename Body>
  void objects(std::string_view name, int count, Body body) {
    const Place at = place(name);
    const Json& json = member(name);
    // The list must have exactly count entries.
    if (!json.is_array() || json.size() != static_cast<std::size_t>(count)) {
      fail(at, "not a list of " + std::to_string(count) + " entries");
    }
    for (int i = 0; i < count; ++i) {
      within(json[static_cast<std::size_t>(i)], element_place(at, static_cast<std::size_t>(i)), [&] { body(i); });
    }
  }

  [[noreturn]] void fail(const Place& at, const std::string& message) const {
    throw JsonFieldError(line_of(json_, at.pointer), at.path, message);
  }

 private:
  struct Level {
    const Json* json;
    Place place;
    std::set<std::string, std::less<>> used;
  };

  template <typename Body>
  void within(const Json& json, const Place& at, Body body) {
    // The level is pushed before the body and popped only after the leftover check passes. Any
    // failure throws and ends the whole import.
    if (!json.is_object()) fail(at, "not an object");
    levels_.push_back({&json, at, {}});
    body();
    const Level& level = levels_.back();
    for (const auto& [name, value] : json.items()) {
      if (!level.used.contains(name)) fail(member_place(at, name), "no such field");
    }
    levels_.pop_back();
  }

  // Places are formed relative to the innermost open object.
  Place place(std::string_view name) const { return member_place(levels_.back().place, name); }

  const Json& member(std::string_view name) {
    Level& level = levels_.back();
    const auto found = level.json->find(std::string(name));
    if (found == level.json->end()) {
      // A missing member has no line of its own, so the message points at the line of the object
      // that lacks it.
      throw JsonFieldError(line_of(json_, level.place.pointer), place(name).path, "missing");
    }
    level.used.insert(std::string(name));
    return *found;
  }

  long read_named(const Json& json, const Place& at, ValueNames names, Marker marker, long lowest, long highest) const {
    if (json.is_string()) {
      const std::string& word = json.get_ref<const std::string&>();
      if (word == DEFAULT_WORD) {
        if (!marker) fail(at, "DEFAULT stands only in program-specific options");
        return *marker;
      }
      for (const ValueName& named : names) {
        if (named.name == word) return named.value;
      }
      if (names.empty()) fail(at, "\"" + word + "\" is no number");
      fail(at, "\"" + word + "\" is neither a number nor one of " + names_text(names));
    }
    if (json.is_number_integer()) {
      // An unsigned JSON number needs checking only against highest, since lowest is never above
      // zero in these calls. For example, 70000 for an int16 field fails with "out of range:
      // -32768 to 32767".
      const bool fits = json.is_number_unsigned()
                            ? json.get<std::uint64_t>() <= static_cast<std::uint64_t>(highest)
                            : json.get<std::int64_t>() >= lowest && json.get<std::int64_t>() <= highest;
      if (!fits) {
        fail(at, json.dump() + " is out of range: " + std::to_string(lowest) + " to " + std::to_string(highest));
      }
      // The fit check has passed, so the value converts without loss.
      return static_cast<long>(json.get<std::int64_t>());
    }
    // Fractions, booleans, null, lists and objects all end here.
    fail(at, names.empty() ? "not a whole number" : "neither a whole number nor a name");
  }

  std::uint16_t cw_value(const Json& json, const Place& at) const {
    const std::string& text = string_of(json, at, "not a CW key value");
    return from_word(at, [&] { return cw_value_from_word(text); });
  }

  template <std::size_t Length>
  void read_key_list(const Json& json, const Place& at, le_u16 (&words)[Length], bool meaningful) {
    if (!json.is_array()) fail(at, "not a list of keys");
    if (json.size() > Length) fail(at, "more than the " + std::to_string(Length) + " keys it holds");
    // A list that is not meaningful must be empty. Its words stay as the zero-initialised record
    // has them, and the unused region below covers them.
    if (!meaningful && !json.empty()) fail(at, "a trapped key of NONE has no sequence");
    for (std::size_t i = 0; i < json.size(); ++i) {
      const Place element = element_place(at, i);
      const std::string& text = string_of(json[i], element, "not a key");
      const KeyCode code = from_word(element, [&] { return key_from_word(text); });
      // KEY_NONE inside the list would end it there, so it is refused.
      if (code == KEY_NONE) fail(element, "NONE would end the list here");
      words[i] = code;
      wrote(&words[i], sizeof words[i]);
    }
    // The KEY_NONE end marker is written only when there is room; a full list has none.
    if (meaningful && json.size() < Length) {
      words[json.size()] = KEY_NONE;
      wrote(&words[json.size()], sizeof words[0]);
    }
    unused(at, words, sizeof words);
  }

  const std::string& string_of(const Json& json, const Place& at, const char* problem) const {
    if (!json.is_string()) fail(at, problem);
    return json.get_ref<const std::string&>();
  }

  template <typename Decode>
  std::invoke_result_t<Decode> from_word(const Place& at, Decode decode) const {
    try {
      return decode();
    } catch (const WordError& error) {
      fail(at, error.what());
    }
  }

  std::size_t offset_of(const void* field) const {
    return static_cast<std::size_t>(static_cast<const std::byte*>(field) - start_);
  }

  void wrote(const void* field, std::size_t size) {
    // It marks size bytes starting at the field's offset in the record.
    std::fill_n(out_.written.begin() + static_cast<std::ptrdiff_t>(offset_of(field)), size, true);
  }

  void unused(const Place& at, const void* field, std::size_t size) {
    // Regions are keyed by path, so the same path registered again replaces the earlier region.
    out_.unused_regions[at.path] = {offset_of(field), size};
  }

  const LinedJson& json_;
  const std::byte* start_;
  ImportedFields& out_;
  std::vector<Level> levels_;
};

template <typename Record, typename Fields>
void import_record(const LinedJson& json, ImportedFields& out, Fields fields) {
  // The record starts zeroed, so every byte that no field writes is zero. These are the bytes that
  // export compares against.
  Record record{};
  JsonReader reader(json, image_bytes(record), out);
  reader.document([&] { fields(reader, record); });
  // The record is stored only after every field has been read without error.
  out.record = record;
}

const Json& record_member(const Json& document) {
  if (!document.is_object()) throw JsonFieldError(1, "", "not an object that describes a record");
  const auto found = document.find(std::string(RECORD_MEMBER));
  if (found == document.end() || !found->is_string()) {
    throw JsonFieldError(1, std::string(RECORD_MEMBER),
                         "missing; it names the record: \"" + std::string(GLOBAL_OPTIONS_RECORD) + "\" or \"" +
                             std::string(CONTEST_PROGRAM_RECORD) + "\"");
  }
  return *found;
}

std::vector<std::byte> bytes_from_hex(std::string_view text) {
  std::vector<std::byte> bytes;
  for (std::size_t i = 0; i < text.size(); i += 3) {
    std::uint8_t byte = 0;
    const char* first = text.data() + i;
    // A pair must be followed by a blank or by the end of the text. "0A 1B" reads as two bytes,
    // while "0A1B" or a lone digit gives an empty result.
    const bool pair = i + 2 <= text.size() && (i + 2 == text.size() || text[i + 2] == ' ');
    const auto [end, error] = std::from_chars(first, first + 2, byte, 16);
    // Any bad pair returns an empty list, and the size check in record_from_json then rejects it.
    if (!pair || error != std::errc() || end != first + 2) return {};
    bytes.push_back(static_cast<std::byte>(byte));
  }
  return bytes;
}

}  // namespace

ImportedFields import_fields(const LinedJson& json) {
  const Json& record = record_member(json.document);
  ImportedFields out;
  if (record == GLOBAL_OPTIONS_RECORD) {
    import_record<GlobalOptions>(json, out, [](JsonReader& r, GlobalOptions& o) { global_option_fields(r, o, false); });
  } else if (record == CONTEST_PROGRAM_RECORD) {
    import_record<ContestProgramConfig>(json, out,
                                        [](JsonReader& r, ContestProgramConfig& p) { contest_program_fields(r, p); });
  } else {
    throw JsonFieldError(line_of(json, member_pointer("", RECORD_MEMBER)), std::string(RECORD_MEMBER),
                         "\"" + record.get<std::string>() + "\" is no record; \"" + std::string(GLOBAL_OPTIONS_RECORD) +
                             "\" or \"" + std::string(CONTEST_PROGRAM_RECORD) + "\"");
  }
  return out;
}

OptionRecord record_from_json(const LinedJson& json) {
  ImportedFields imported = import_fields(json);
  const auto unused = json.document.find(std::string(UNUSED_MEMBER));
  // Without the member, the bytes that no field wrote stay zero.
  if (unused == json.document.end()) return imported.record;

  const std::string pointer = member_pointer("", UNUSED_MEMBER);
  if (!unused->is_object()) throw JsonFieldError(line_of(json, pointer), std::string(UNUSED_MEMBER), "not an object");
  std::span<std::byte> bytes =
      std::visit([](auto& r) { return std::span<std::byte>(image_bytes(r)); }, imported.record);
  for (const auto& [path, value] : unused->items()) {
    const int line = line_of(json, member_pointer(pointer, path));
    const std::string field = std::string(UNUSED_MEMBER) + "[" + path + "]";
    const auto region = imported.unused_regions.find(path);
    // Each key must be a path that import registered as an unused region.
    if (region == imported.unused_regions.end()) {
      throw JsonFieldError(line, field, "no field with bytes that carry no meaning");
    }
    const std::vector<std::byte> raw =
        value.is_string() ? bytes_from_hex(value.get<std::string>()) : std::vector<std::byte>{};
    if (raw.size() != region->second.size) {
      throw JsonFieldError(line, field,
                           "not " + std::to_string(region->second.size) +
                               " bytes as two hexadecimal digits each, "
                               "with a blank between them");
    }
    for (std::size_t i = 0; i < raw.size(); ++i) {
      const std::size_t offset = region->second.offset + i;
      // Bytes that a field wrote keep the field's value. For "AB" in an 11-byte field, the first 3
      // bytes are kept and the other 8 are taken from the hex.
      if (!imported.written[offset]) bytes[offset] = raw[i];
    }
  }
  return imported.record;
}

}  // namespace keytune::tgmtool
