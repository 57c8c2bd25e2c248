/*
 * Checks two helpers. contest_record_changed and global_options_changed must report a difference
 * in any byte of the record, including bytes after a name's terminating zero and the very last
 * byte. is_global_options_file must accept one file name in any letter case and reject near
 * misses.
 */
#include "config/file_store.h"

#include <gtest/gtest.h>

namespace keytune::testing {
namespace {

TEST(RecordChangedTest, AnyDifferingByteCounts) {
  ContestProgramConfig a = DEFAULT_CONTEST_PROGRAM;
  ContestProgramConfig b = DEFAULT_CONTEST_PROGRAM;
  EXPECT_FALSE(contest_record_changed(a, b));
  // Byte 20 lies past the name's terminator, so a comparison of the name as text would miss it;
  // the change test must compare raw bytes.
  b.program_name[20] = 'x';  // after the NUL of "CT 8.19"
  EXPECT_TRUE(contest_record_changed(a, b));

  GlobalOptions c = DEFAULT_GLOBAL_OPTIONS;
  GlobalOptions d = DEFAULT_GLOBAL_OPTIONS;
  EXPECT_FALSE(global_options_changed(c, d));
  // key_sequences[15][7] ends the record, so this catches a comparison that stops one word short.
  d.cw_settings.key_sequences[15][7] = 1;  // the last byte
  EXPECT_TRUE(global_options_changed(c, d));
  d = c;
  d.callsign[15] = 'Z';
  EXPECT_TRUE(global_options_changed(c, d));
}

TEST(GlobalOptionsFileTest, IsKnownInAnyCase) {
  for (const char* name : {"USERCFG.TGM", "usercfg.tgm", "UserCfg.Tgm"})
    EXPECT_TRUE(is_global_options_file(name)) << name;
  // A shorter extension, another name, a trailing dot and an extra leading letter are all refused,
  // so the whole name must match.
  for (const char* name : {"USERCFG.TG", "CT.TGM", "USERCFG.TGM.", "XUSERCFG.TGM"}) {
    EXPECT_FALSE(is_global_options_file(name)) << name;
  }
}

}  // namespace
}  // namespace keytune::testing
