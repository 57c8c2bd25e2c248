#include "platform/dos_files.h"

#include <algorithm>
#include <optional>
#include <ranges>
#include <utility>

#include "platform/host_files.h"

namespace keytune {

namespace {

char upper_ascii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upper_ascii(std::string_view text) {
  std::string upper(text);
  std::ranges::transform(upper, upper.begin(), [](char c) { return upper_ascii(c); });
  return upper;
}

bool is_dos_name_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

bool is_dos_name(std::string_view name) {
  const std::size_t point = name.find('.');
  if (point == name.npos || point < 1 || point > 8) return false;
  const std::string_view base = name.substr(0, point);
  const std::string_view extension = name.substr(point + 1);
  return !extension.empty() && extension.size() <= 3 && std::ranges::all_of(base, is_dos_name_character) &&
         std::ranges::all_of(extension, is_dos_name_character);
}

// Among host names that differ from the wanted one only in case, its exact
// spelling opens first, then the first in byte order, so that every run picks
// the same file.
bool opens_before(std::string_view candidate, std::string_view current, std::string_view wanted) {
  return current != wanted && (candidate == wanted || candidate < current);
}

template <typename Spellings>
std::optional<std::string_view> first_to_open(const Spellings& spellings, std::string_view wanted) {
  std::optional<std::string_view> found;
  for (std::string_view spelling : spellings) {
    if (!found || opens_before(spelling, *found, wanted)) found = spelling;
  }
  return found;
}

// The order of names to DOS, so that all spellings of a name lie together.
bool case_blind_less(std::string_view a, std::string_view b) {
  return std::ranges::lexicographical_compare(a, b, [](char x, char y) {
    return static_cast<unsigned char>(upper_ascii(x)) < static_cast<unsigned char>(upper_ascii(y));
  });
}

struct HostLookup {
  std::optional<std::string> found;  // the host spelling of the name
  bool complete = false;             // the whole directory was read, so nothing found means none
};

HostLookup look_up(std::string_view name) {
  HostLookup lookup;
  lookup.complete = host_files::for_each_name([&](std::string_view entry) {
    if (same_ignoring_case(entry, name) && (!lookup.found || opens_before(entry, *lookup.found, name))) {
      lookup.found = entry;
    }
  });
  return lookup;
}

// The host file that the DOS name stands for. In a directory that may be
// searched but not listed, only the name's own spelling can be found. The
// exact spelling always wins, so it needs no search of the folder, which
// keeps a folder of many files quick to list.
bool exists_as_spelt(const std::string& name) { return host_files::entry(name) == host_files::Entry::present; }

std::string host_name(std::string_view name) {
  std::string exact(name);
  if (exists_as_spelt(exact)) return exact;
  return look_up(name).found.value_or(exact);
}

bool matches(std::string_view dos_name, std::string_view pattern) {
  if (pattern.starts_with("*.")) return dos_name.substr(dos_name.find('.') + 1) == pattern.substr(2);
  return dos_name == pattern;
}

// Reads the prefix of the host file, which a DOS name stands for.
ReadResult read_host_prefix(const std::string& host, std::span<std::byte> destination) {
  return host_files::read_prefix(host, destination);
}

}  // namespace

const std::vector<std::string>& FolderIndex::names() {
  if (!read_) {
    // A folder that cannot be read to its end gives what could be read.
    host_files::for_each_name([&](std::string_view entry) { names_.emplace_back(entry); });
    std::ranges::sort(names_, case_blind_less);
    read_ = true;
  }
  return names_;
}

std::optional<std::string_view> FolderIndex::spelling_of(std::string_view name) {
  const auto [first, last] = std::equal_range(names().begin(), names().end(), name, case_blind_less);
  return first_to_open(std::span<const std::string>(first, last), name);
}

ReadResult read_file_prefix(std::string_view name, std::span<std::byte> destination) {
  if (!host_files::is_plain_name(name)) return ReadResult::no_file;
  return read_host_prefix(host_name(name), destination);
}

ReadResult read_file_prefix(std::string_view name, std::span<std::byte> destination, FolderIndex& folder) {
  if (!host_files::is_plain_name(name)) return ReadResult::no_file;
  std::string exact(name);
  if (exists_as_spelt(exact)) return read_host_prefix(exact, destination);
  if (const std::optional<std::string_view> spelling = folder.spelling_of(name)) {
    const ReadResult result = read_host_prefix(std::string(*spelling), destination);
    if (result != ReadResult::no_file) return result;
  }
  // Not among the names read, or gone since: looked for in the folder
  // itself, as without an index, so that another spelling still opens.
  return read_host_prefix(host_name(name), destination);
}

WriteResult replace_file(std::string_view name, std::span<const std::byte> content) {
  if (!host_files::is_plain_name(name)) return WriteResult::cannot_create;
  const std::string host = host_name(name);
  switch (host_files::entry(host)) {
    case host_files::Entry::missing: return create_file(name, content);
    case host_files::Entry::inaccessible: return WriteResult::cannot_create;
    case host_files::Entry::present: break;
  }
  return host_files::replace(host, content);
}

WriteResult create_file(std::string_view name, std::span<const std::byte> content) {
  if (!host_files::is_plain_name(name)) return WriteResult::cannot_create;
  // A file of another spelling in a folder that cannot be listed would
  // open after the new one, as if replaced by it.
  const HostLookup lookup = look_up(name);
  if (!lookup.complete || lookup.found) return WriteResult::cannot_create;
  return host_files::create(std::string(name), content);
}

void remove_abandoned_saves() { host_files::remove_abandoned_saves(); }

bool file_exists(std::string_view name) { return host_files::is_plain_name(name) && exists_as_spelt(host_name(name)); }

std::optional<FileStamp> file_stamp(std::string_view name) {
  if (!host_files::is_plain_name(name)) return std::nullopt;
  return host_files::stamp(host_name(name));
}

bool is_dos_file_name(std::string_view name) { return is_dos_name(name); }

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return upper_ascii(x) == upper_ascii(y); });
}

std::vector<std::string> find_files(std::string_view pattern) {
  FolderIndex folder;
  return find_files(pattern, folder);
}

std::vector<std::string> find_files(std::string_view pattern, FolderIndex& folder) {
  const std::string wanted = upper_ascii(pattern);
  const std::vector<std::string>& names = folder.names();
  std::vector<std::string> found;
  for (auto spellings = names.begin(); spellings != names.end();) {
    const auto end = std::find_if(spellings + 1, names.end(),
                                  [&](const std::string& name) { return case_blind_less(*spellings, name); });
    // The spellings of one name are all DOS names or none.
    if (is_dos_name(*spellings)) {
      std::string dos_name = upper_ascii(*spellings);
      if (matches(dos_name, wanted) && host_files::is_listed_file(std::string(
                                           *first_to_open(std::span<const std::string>(spellings, end), dos_name)))) {
        found.push_back(std::move(dos_name));
      }
    }
    spellings = end;
  }
  return found;
}

}  // namespace keytune
