#pragma once
// The hidden file that a save writes before the file takes its name. It is
// locked for as long as it exists, so that another KEYTUNE can tell a file
// being written from one that a killed run left behind, and its name is
// noted where a signal handler can remove it.
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

namespace keytune {

// Holds off every signal that may be held off while it lives, so that a
// handler finds the hidden name of a save either still there or gone, never
// on its way to the file's name.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

class TemporaryFile {
 public:
  // A new, empty file of mode 0600 in the folder, named ".keytune-" and six
  // letters or digits, locked until this object ends. `unnamed_first`: the
  // file is made without a name and locked before it gets one, where the
  // file system allows; otherwise it is locked just after it appears. None
  // when the folder takes no new file.
  static std::optional<TemporaryFile> create(const std::filesystem::path& folder, bool unnamed_first = true);

  TemporaryFile(TemporaryFile&& other) noexcept;
  TemporaryFile& operator=(TemporaryFile&&) = delete;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  // Removes the file unless it took the final name, then gives up the lock.
  ~TemporaryFile();

  // Where the content is written; -1 after close_for_writing().
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // Closes the descriptor written through; false when the system reports a
  // write that failed only now. The lock stays.
  bool close_for_writing();
  // The file has its final name, and the hidden one is gone: nothing is
  // left to remove. Called while SignalsHeld lives.
  void named();

 private:
  TemporaryFile(int fd, int lock_fd, std::string path);

  int fd_;
  int lock_fd_;
  std::string path_;
  bool hidden_ = true;
};

// Removes the hidden file of a save under way, by the name noted for it:
// async-signal-safe, for the handlers of the signals that end the program.
// Does nothing while no save is under way.
void remove_unfinished_save();

// Removes the hidden files in the current folder whose lock nobody holds:
// those of saves that a run which was killed (SIGKILL, a power cut) left.
// The file of a save under way in another KEYTUNE is never touched.
void remove_unlocked_hidden_files();

}  // namespace keytune
