#include "editors/contest_program/save_as.h"

#include <cstring>
#include <string>

#include "config/file_store.h"
#include "platform/dos_files.h"

namespace keytune {

void make_tgm_file_name(char* name) {
  constexpr std::size_t BASE_LENGTH = 8;
  std::size_t length = 0;
  while (length < BASE_LENGTH && name[length] != '\0' && name[length] != '.') ++length;
  std::strcpy(name + length, ".TGM");
}

bool is_listable_file_name(const char* name) { return is_dos_file_name(name) && !is_global_options_file(name); }

Answer confirm_overwrite(char* name) {
  make_tgm_file_name(name);
  // Any entry of the name counts, also one that cannot be read: nothing is
  // replaced without the question.
  if (!file_exists(name)) return Answer::YES;
  return confirm_box(DefaultAnswer::NO, EscKey::CANCELS, "Confirm",
                     "File " + std::string(name) + " already exists! Overwrite? [y/N] ");
}

}  // namespace keytune
