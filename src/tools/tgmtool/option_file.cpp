/*
 * Reads an option file into one of two record types and words any trouble as a message. The reader
 * works inside the file's folder through in_folder_of and keeps one FolderIndex per folder across
 * reads. The file name picks the kind where it can; otherwise a contest-program record is tried
 * first and then the global options. read_problem_text turns the outcome into a message that names
 * the record sizes involved.
 */
#include "tools/tgmtool/option_file.h"

#include <algorithm>

#include "config/file_store.h"
#include "config/record_image.h"
#include "platform/dos_files.h"
#include "tools/tgmtool/file_in_folder.h"

namespace keytune::tgmtool {
namespace {

template <typename Record>
ReadResult read_record(std::string_view name, FolderIndex& folder, ReadOutcome& outcome, RecordKind kind) {
  Record record;
  const ReadResult result = read_file_prefix(name, image_bytes(record), folder);
  // The kind is set even when the read fails, so a short-file message can name the size of the
  // kind that was tried.
  outcome.kind = kind;
  // The record is stored only on a full read; otherwise outcome.record keeps what it held before.
  if (result == ReadResult::read) outcome.record = record;
  return result;
}

ReadResult read_kind(std::string_view name, FolderIndex& folder, RecordKind kind, ReadOutcome& outcome) {
  return kind == RecordKind::global_options ? read_record<GlobalOptions>(name, folder, outcome, kind)
                                            : read_record<ContestProgramConfig>(name, folder, outcome, kind);
}

ReadProblem problem_of(ReadResult result) {
  switch (result) {
    case ReadResult::read: return ReadProblem::none;
    case ReadResult::no_file: return ReadProblem::no_file;
    case ReadResult::unreadable: return ReadProblem::unreadable;
    case ReadResult::too_short: return ReadProblem::short_file;
  }
  // Reached only for a value outside the listed enumerators, which is treated as unreadable.
  return ReadProblem::unreadable;
}

std::string_view kind_text(RecordKind kind) {
  return kind == RecordKind::global_options ? "global options record" : "contest-program record";
}

}  // namespace

std::optional<RecordKind> kind_by_name(std::string_view file_name) {
  if (is_global_options_file(file_name)) return RecordKind::global_options;
  // A name other than the global options file counts as a contest program only when it is a DOS
  // file name ending in .TGM, in any case.
  if (is_dos_file_name(file_name) && has_option_file_extension(file_name)) {
    return RecordKind::contest_program;
  }
  return std::nullopt;
}

bool has_option_file_extension(std::string_view file_name) {
  constexpr std::string_view EXTENSION = ".TGM";
  // Only the last four characters are compared, ignoring case, so "ct.tgm" qualifies, while a name
  // shorter than ".TGM" fails the size test first.
  return file_name.size() >= EXTENSION.size() &&
         same_ignoring_case(file_name.substr(file_name.size() - EXTENSION.size()), EXTENSION);
}

std::size_t record_size(RecordKind kind) {
  return kind == RecordKind::global_options ? sizeof(GlobalOptions) : sizeof(ContestProgramConfig);
}

RecordKind kind_of(const OptionRecord& record) {
  return std::holds_alternative<GlobalOptions>(record) ? RecordKind::global_options : RecordKind::contest_program;
}

ReadOutcome OptionFileReader::read(std::string_view path) {
  ReadOutcome outcome;
  // operator[] makes an empty index the first time a folder is seen, and later reads in the same
  // folder reuse it.
  FolderIndex& folder = folders_[split_path(path).folder];
  const FolderAccess access = in_folder_of(path, [&](std::string_view name) {
    if (const std::optional<RecordKind> named = kind_by_name(name)) {
      outcome.problem = problem_of(read_kind(name, folder, *named, outcome));
      return;
    }
    ReadResult result = read_kind(name, folder, RecordKind::contest_program, outcome);
    // When both attempts are too short, the problem is neither_kind and outcome.kind is left at
    // the global options from the second attempt.
    if (result == ReadResult::too_short) result = read_kind(name, folder, RecordKind::global_options, outcome);
    outcome.problem = result == ReadResult::too_short ? ReadProblem::neither_kind : problem_of(result);
  });
  // Failing to reach the folder overrides whatever problem the callback set, or stands alone when
  // the callback never ran.
  if (access == FolderAccess::missing) outcome.problem = ReadProblem::no_file;
  if (access == FolderAccess::refused) outcome.problem = ReadProblem::unreadable;
  return outcome;
}

// Each call gets a fresh reader, so no folder index is shared between calls.
ReadOutcome read_option_file(std::string_view path) { return OptionFileReader().read(path); }

std::string read_problem_text(std::string_view path, const ReadOutcome& outcome) {
  std::string file(path);
  switch (outcome.problem) {
    case ReadProblem::none: break;
    case ReadProblem::no_file: return file + ": no such file";
    case ReadProblem::unreadable: return file + ": may not be read";
    case ReadProblem::short_file:
      return file + ": shorter than the " + std::to_string(record_size(outcome.kind)) + " bytes of a " +
             std::string(kind_text(outcome.kind));
    case ReadProblem::neither_kind:
      return file + ": neither a global options file (" + std::to_string(sizeof(GlobalOptions)) +
             " bytes) nor a contest-program file (" + std::to_string(sizeof(ContestProgramConfig)) + " bytes)";
  }
  // With no problem, the text is just the path.
  return file;
}

}  // namespace keytune::tgmtool
