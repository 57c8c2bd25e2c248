#include "tools/tgmtool/json_lines.h"

#include <iterator>
#include <set>
#include <vector>

namespace keytune::tgmtool {
namespace {

// Where the parser stands: the line of the last character that was not
// blank. The parser reads one character past a number to see its end;
// that character is blank or on the number's line.
struct ReadPosition {
  int line = 1;
  int token_line = 1;
};

// Hands the text to the parser character by character, counting lines.
class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator(std::string_view::const_iterator at, ReadPosition* position) : at_(at), position_(position) {}

  reference operator*() const {
    const char c = *at_;
    if (c == '\n') {
      ++position_->line;
    } else if (c != ' ' && c != '\t' && c != '\r') {
      position_->token_line = position_->line;
    }
    return *at_;
  }
  CountingIterator& operator++() {
    ++at_;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++at_;
    return before;
  }
  bool operator==(const CountingIterator& other) const { return at_ == other.at_; }

 private:
  std::string_view::const_iterator at_;
  ReadPosition* position_;
};

struct Container {
  std::string pointer;
  std::string path;
  bool object;
  std::size_t next_index = 0;
  std::string member;             // the name read last, in an object
  std::set<std::string> members;  // every name read, in an object
};

// Follows the parser's events to know the pointer of each value.
class PointerTracker {
 public:
  PointerTracker(const ReadPosition& position, std::map<std::string, int>& lines)
      : position_(position), lines_(lines) {}

  // `depth` counts the containers around the event's value.
  bool on(int depth, nlohmann::detail::parse_event_t event, const Json& parsed) {
    using Event = nlohmann::detail::parse_event_t;
    switch (event) {
      case Event::object_start:
      case Event::array_start: {
        if (depth >= MAX_NESTING) {
          throw JsonTextError("line " + std::to_string(position_.token_line) + ": nested more than " +
                              std::to_string(MAX_NESTING) + " deep, deeper than any export");
        }
        std::string path = next_path();
        const std::string pointer = place_value();
        stack_.push_back({pointer, std::move(path), event == Event::object_start, 0, {}, {}});
        break;
      }
      case Event::object_end:
      case Event::array_end: stack_.pop_back(); break;
      case Event::key: name_member(parsed.get<std::string>()); break;
      case Event::value: place_value(); break;
    }
    return true;
  }

  // How messages name the value the parser reads next.
  std::string next_path() const {
    if (stack_.empty()) return "";
    const Container& parent = stack_.back();
    return parent.object ? member_path(parent.path, parent.member) : element_path(parent.path, parent.next_index);
  }

 private:
  void name_member(const std::string& name) {
    Container& object = stack_.back();
    if (!object.members.insert(name).second) {
      throw JsonTextError("line " + std::to_string(position_.token_line) + ": the member \"" + name +
                          "\" is named twice");
    }
    object.member = name;
    lines_[member_pointer(object.pointer, name)] = position_.token_line;
  }

  // The pointer of the value just read; an array element's line is where it starts.
  std::string place_value() {
    if (stack_.empty()) return "";
    Container& parent = stack_.back();
    if (parent.object) return member_pointer(parent.pointer, parent.member);
    std::string pointer = element_pointer(parent.pointer, parent.next_index++);
    lines_[pointer] = position_.token_line;
    return pointer;
  }

  const ReadPosition& position_;
  std::map<std::string, int>& lines_;
  std::vector<Container> stack_;
};

}  // namespace

std::string member_pointer(const std::string& pointer, std::string_view name) {
  std::string escaped;
  for (const char c : name) {
    if (c == '~') {
      escaped += "~0";
    } else if (c == '/') {
      escaped += "~1";
    } else {
      escaped += c;
    }
  }
  return pointer + "/" + escaped;
}

std::string element_pointer(const std::string& pointer, std::size_t index) {
  return pointer + "/" + std::to_string(index);
}

std::string member_path(const std::string& path, std::string_view name) {
  const bool identifier =
      !name.empty() && name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string_view::npos;
  if (!identifier) return path + "[" + std::string(name) + "]";
  return (path.empty() ? "" : path + ".") + std::string(name);
}

std::string element_path(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

LinedJson parse_lined_json(std::string_view text) {
  ReadPosition position;
  LinedJson lined;
  PointerTracker tracker(position, lined.lines);
  try {
    lined.document = Json::parse(CountingIterator(text.begin(), &position), CountingIterator(text.end(), &position),
                                 [&](int depth, nlohmann::detail::parse_event_t event, Json& parsed) {
                                   return tracker.on(depth, event, parsed);
                                 });
  } catch (const nlohmann::json::parse_error& error) {
    // "[json.exception.parse_error.101] parse error at line 3, column 7: ..."
    const std::string_view message = error.what();
    const std::size_t start = message.find("] ");
    throw JsonTextError(std::string(start == std::string_view::npos ? message : message.substr(start + 2)));
  } catch (const nlohmann::json::out_of_range& error) {
    // A number too large for a double: "... number overflow parsing '1e400'".
    const std::string_view message = error.what();
    const std::size_t open = message.find('\'');
    const std::size_t close = message.rfind('\'');
    const std::string number =
        open < close ? std::string(message.substr(open + 1, close - open - 1)) : std::string("a number");
    throw JsonFieldError(position.token_line, tracker.next_path(), number + " is out of range");
  }
  return lined;
}

int line_of(const LinedJson& json, std::string pointer) {
  for (;;) {
    const auto found = json.lines.find(pointer);
    if (found != json.lines.end()) return found->second;
    const std::size_t slash = pointer.rfind('/');
    if (slash == std::string::npos) return 1;
    pointer.resize(slash);
  }
}

}  // namespace keytune::tgmtool
