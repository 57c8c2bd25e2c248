#include "platform/host_files.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform_state.h"
#include "platform/win32/windows_api.h"

namespace keytune::host_files {
namespace {

std::wstring wide(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::wstring result(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, result.data(), static_cast<int>(result.size()));
  return result;
}

std::string narrow(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::string result(
      static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, result.data(), static_cast<int>(result.size()), nullptr, nullptr);
  return result;
}

bool not_found(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME;
}

// The devices that DOS and Windows find under these names, with any
// extension: "NUL.TGM" is no file.
bool is_device_name(std::string_view name) {
  std::string base(name.substr(0, name.find('.')));
  std::ranges::transform(base, base.begin(),
                         [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  constexpr std::string_view DEVICES[] = {"CON", "PRN", "AUX", "NUL", "CLOCK$", "CONIN$", "CONOUT$"};
  if (std::ranges::find(DEVICES, std::string_view(base)) != std::end(DEVICES)) return true;
  const bool numbered_port =
      base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '0' && base[3] <= '9';
  return numbered_port;
}

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { close(); }
  Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      close();
      handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
    }
    return *this;
  }

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  bool close() {
    const bool closed = !valid() || CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens an existing file; devices (CON, NUL, COM1 ...) answer to names of
// files too, and are never taken for one.
Handle open_existing(const std::wstring& name, DWORD access) {
  Handle file(CreateFileW(name.c_str(), access, SHARE_ALL, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.valid() && GetFileType(file.get()) != FILE_TYPE_DISK) {
    file.close();
    SetLastError(ERROR_FILE_NOT_FOUND);
  }
  return file;
}

bool write_all(HANDLE file, std::span<const std::byte> content) {
  const long limit = platform_state.file_faults.fail_write_after_bytes;
  const bool cut = limit >= 0 && static_cast<std::size_t>(limit) < content.size();
  const std::span<const std::byte> allowed = cut ? content.first(static_cast<std::size_t>(limit)) : content;
  std::size_t done = 0;
  while (done < allowed.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(allowed.size() - done, 1 << 20));
    DWORD count = 0;
    if (!WriteFile(file, allowed.data() + done, chunk, &count, nullptr) || count == 0) return false;
    done += count;
  }
  return !cut;
}

// A file in the current directory under a name that no DOS search shows
// (it starts with a point), created where nothing has that name.
struct Temporary {
  std::wstring name;
  Handle file{INVALID_HANDLE_VALUE};
};

// A temporary file is named after the process that writes it, and a number.
constexpr std::string_view TEMPORARY_PREFIX = ".keytune-";

std::optional<Temporary> create_temporary() {
  static unsigned serial = 0;
  constexpr int TRIES = 100;
  for (int attempt = 0; attempt < TRIES; ++attempt) {
    Temporary temporary;
    temporary.name =
        wide(std::string(TEMPORARY_PREFIX) + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial));
    temporary.file = Handle(
        CreateFileW(temporary.name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (temporary.file.valid()) return temporary;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return std::nullopt;
  }
  return std::nullopt;
}

// The number of the process that writes a temporary file, from its name;
// none for any other name.
std::optional<DWORD> writer_of(std::string_view name) {
  if (!name.starts_with(TEMPORARY_PREFIX)) return std::nullopt;
  name.remove_prefix(TEMPORARY_PREFIX.size());
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::string_view serial = name.substr(dash + 1);
  if (serial.empty() || !std::ranges::all_of(serial, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  DWORD process_id = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + dash, process_id);
  if (error != std::errc{} || end != name.data() + dash) return std::nullopt;
  return process_id;
}

// A process that this user may not look at runs, as far as we can tell.
bool is_running(DWORD process_id) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, process_id);
  if (process == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

// Gives the written file the name only while nothing else has it.
WriteResult name_new_file(const std::wstring& temporary, const std::wstring& target) {
  if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return WriteResult::written;
  const DWORD error = GetLastError();
  return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? WriteResult::cannot_create
                                                                     : WriteResult::cannot_write;
}

// ReplaceFileW keeps what the user set on the replaced file: its
// attributes, its security and its creation time. Where it cannot (a host
// without it, or a file system that refuses a part), a replacing move still
// puts the new content in place in one step.
WriteResult put_in_place(const std::wstring& temporary, const std::wstring& target) {
  if (ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    return WriteResult::written;
  }
  if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return WriteResult::written;
  }
  return WriteResult::cannot_write;
}

// Writes the content into a temporary file in the current directory,
// flushed, and gives it the name: over the existing file, or where nothing
// has the name yet. Any failure removes the temporary file.
WriteResult write_named_file(const std::wstring& target, std::span<const std::byte> content, bool replacing) {
  if (platform_state.file_faults.fail_create) return WriteResult::cannot_create;
  std::optional<Temporary> temporary = create_temporary();
  if (!temporary) return WriteResult::cannot_create;
  const bool flushed = write_all(temporary->file.get(), content) && !platform_state.file_faults.fail_sync &&
                       FlushFileBuffers(temporary->file.get());
  const bool closed = temporary->file.close();
  WriteResult result = WriteResult::cannot_write;
  if (flushed && closed && !platform_state.file_faults.fail_rename) {
    if (platform_state.file_faults.before_naming) platform_state.file_faults.before_naming();
    result = replacing ? put_in_place(temporary->name, target) : name_new_file(temporary->name, target);
  }
  if (result != WriteResult::written) DeleteFileW(temporary->name.c_str());
  return result;
}

}  // namespace

// Not a path, no device, and none of the names Windows would quietly turn
// into another (a trailing point or blank is dropped).
bool is_plain_name(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.back() == '.' || name.back() == ' ') return false;
  if (is_device_name(name)) return false;
  return std::ranges::none_of(name, [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
  });
}

bool for_each_name(const std::function<void(std::string_view name)>& visit) {
  WIN32_FIND_DATAW found{};
  const HANDLE search =
      FindFirstFileExW(L"*", FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  do {
    visit(narrow(found.cFileName));
  } while (FindNextFileW(search, &found));
  const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
  FindClose(search);
  return complete;
}

Entry entry(const std::string& host) {
  if (GetFileAttributesW(wide(host).c_str()) != INVALID_FILE_ATTRIBUTES) return Entry::present;
  return not_found(GetLastError()) ? Entry::missing : Entry::inaccessible;
}

bool is_listed_file(const std::string& host) {
  const DWORD attributes = GetFileAttributesW(wide(host).c_str());
  constexpr DWORD UNLISTED =
      FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE;
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & UNLISTED) == 0;
}

// The volume and the file's index on it name the file as a device and an
// inode number do.
std::optional<FileStamp> stamp(const std::string& host) {
  const Handle file = open_existing(wide(host), 0);
  BY_HANDLE_FILE_INFORMATION information{};
  if (!file.valid() || !GetFileInformationByHandle(file.get(), &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  const auto joined = [](DWORD high, DWORD low) { return std::uint64_t{high} << 32 | low; };
  return FileStamp{information.dwVolumeSerialNumber, joined(information.nFileIndexHigh, information.nFileIndexLow),
                   joined(information.nFileSizeHigh, information.nFileSizeLow)};
}

ReadResult read_prefix(const std::string& host, std::span<std::byte> destination) {
  const std::wstring name = wide(host);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return not_found(GetLastError()) ? ReadResult::no_file : ReadResult::unreadable;
  }
  if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) return ReadResult::no_file;
  Handle file = open_existing(name, GENERIC_READ);
  if (!file.valid()) return not_found(GetLastError()) ? ReadResult::no_file : ReadResult::unreadable;
  std::string prefix(destination.size(), '\0');
  std::size_t done = 0;
  while (done < prefix.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(prefix.size() - done, 1 << 20));
    DWORD count = 0;
    if (!ReadFile(file.get(), prefix.data() + done, chunk, &count, nullptr) || count == 0) break;
    done += count;
  }
  if (done < prefix.size()) return ReadResult::too_short;
  std::ranges::copy(std::as_bytes(std::span(prefix)), destination.begin());
  return ReadResult::read;
}

WriteResult replace(const std::string& host, std::span<const std::byte> content) {
  const std::wstring target = wide(host);
  // A file that could not be opened for writing (read-only, or refused to
  // this user) is not replaced either, although its folder would allow it.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) != 0 ||
      !open_existing(target, GENERIC_WRITE).valid()) {
    return WriteResult::cannot_create;
  }
  const WriteResult result = write_named_file(target, content, true);
  // What ReplaceFileW keeps on Windows, a host of another kind (wine) or the
  // replacing move may not.
  if (result == WriteResult::written && GetFileAttributesW(target.c_str()) != attributes) {
    SetFileAttributesW(target.c_str(), attributes);
  }
  return result;
}

WriteResult create(const std::string& name, std::span<const std::byte> content) {
  return write_named_file(wide(name), content, false);
}

// A temporary file is named after the process that writes it: one whose
// process has ended was left by a run that was killed. The file of a process
// that runs is never touched, even where its number now belongs to another
// program.
void remove_abandoned_saves() {
  std::vector<std::wstring> abandoned;
  for_each_name([&](std::string_view name) {
    const std::optional<DWORD> writer = writer_of(name);
    if (writer && !is_running(*writer)) abandoned.push_back(wide(name));
  });
  for (const std::wstring& name : abandoned) DeleteFileW(name.c_str());
}

}  // namespace keytune::host_files
