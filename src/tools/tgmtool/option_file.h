#pragma once
// An option file named on the command line: which record it holds, read
// by KEYTUNE's own file rules.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "config/contest_program.h"
#include "config/global_options.h"
#include "platform/dos_files.h"

namespace keytune::tgmtool {

using OptionRecord = std::variant<GlobalOptions, ContestProgramConfig>;

enum class RecordKind { global_options, contest_program };

// The kind a file name gives, as KEYTUNE sees its folder: USERCFG.TGM in
// any case holds the global options, every other name its directory search
// lists as *.TGM a contest program. Other names say nothing.
std::optional<RecordKind> kind_by_name(std::string_view file_name);

// The name ends in .TGM, in any case.
bool has_option_file_extension(std::string_view file_name);

std::size_t record_size(RecordKind kind);
RecordKind kind_of(const OptionRecord& record);

enum class ReadProblem {
  none,
  no_file,       // nothing of that name, or no regular file
  unreadable,    // there, but this user may not read it or its folder
  short_file,    // shorter than the record of its kind
  neither_kind,  // a name of no kind, shorter than either record
};

struct ReadOutcome {
  ReadProblem problem = ReadProblem::none;
  RecordKind kind = RecordKind::global_options;  // also of a short file
  OptionRecord record;                           // when there is no problem
};

// Reads the files named on one command line. The names of a folder are
// read at most once for all its files, so that many files named in another
// case than they are stored in do not each read the whole folder.
class OptionFileReader {
 public:
  // The name picks the kind where it can, the size elsewhere: 869 bytes or
  // more make a contest program, 645 or more the global options. Bytes after
  // the record are ignored, as KEYTUNE ignores them.
  ReadOutcome read(std::string_view path);

 private:
  std::map<std::string, FolderIndex, std::less<>> folders_;  // by the folder as the path gives it
};

// One file on its own, read as OptionFileReader reads it.
ReadOutcome read_option_file(std::string_view path);

// Why the file could not be read, in one line that starts with the path.
std::string read_problem_text(std::string_view path, const ReadOutcome& outcome);

}  // namespace keytune::tgmtool
