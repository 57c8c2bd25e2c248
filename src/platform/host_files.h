#pragma once
// What the DOS file layer (dos_files.cpp) needs of the host's file system,
// one implementation per host, chosen by the build: posix/ and win32/.
// Names here are host names of entries in the current directory, already
// looked up without regard to case.
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos_files.h"

namespace keytune::host_files {

// A name of a file in the current directory and nowhere else.
bool is_plain_name(std::string_view name);

// Visits every name in the current directory; false when the directory
// could not be read to its end.
bool for_each_name(const std::function<void(std::string_view name)>& visit);

enum class Entry {
  missing,
  present,       // of any kind
  inaccessible,  // whether there is one cannot be told
};
Entry entry(const std::string& host);

// An entry a DOS directory search shows: a regular file that is neither
// hidden nor a system file.
bool is_listed_file(const std::string& host);

// As file_stamp, of an entry whose name is looked up.
std::optional<FileStamp> stamp(const std::string& host);

// As read_file_prefix, of an entry whose name is looked up.
ReadResult read_prefix(const std::string& host, std::span<std::byte> destination);

// As replace_file, of a present entry.
WriteResult replace(const std::string& host, std::span<const std::byte> content);

// As create_file, once nothing in the folder has the name in any spelling.
WriteResult create(const std::string& name, std::span<const std::byte> content);

// As remove_abandoned_saves.
void remove_abandoned_saves();

}  // namespace keytune::host_files
