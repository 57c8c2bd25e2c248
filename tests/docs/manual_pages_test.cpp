// The manual pages and the README say the same thing: each table of the
// README has its list in a manual page, entry for entry, word for word
// once the markup of each is taken away.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace keytune::testing {
namespace {

using Entries = std::map<std::string, std::string>;

std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream file(std::string(KEYTUNE_SOURCE_DIR) + "/" + path);
  EXPECT_TRUE(file) << path;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// A README cell as it reads: without code marks.
std::string markdown_text(std::string cell) {
  replace_all(cell, "`", "");
  return trimmed(cell);
}

// Text of a manual page as it reads: without font changes and escapes.
std::string roff_text(std::string text) {
  for (const std::string_view font : {"\\fB", "\\fI", "\\fR", "\\fP", "\\&"}) replace_all(text, font, "");
  replace_all(text, "\\-", "-");
  replace_all(text, "\\(aq", "'");
  return trimmed(text);
}

std::vector<std::string> cells_of(std::string_view row) {
  std::vector<std::string> cells;
  std::size_t at = 1;  // past the leading '|'
  for (std::size_t bar = row.find('|', at); bar != std::string_view::npos; bar = row.find('|', at)) {
    cells.push_back(markdown_text(std::string(row.substr(at, bar - at))));
    at = bar + 1;
  }
  return cells;
}

// The two-column table of the README below the heading whose head row
// starts with the column name: first cell to second.
Entries readme_table(std::string_view heading, std::string_view column) {
  const std::vector<std::string> lines = lines_of("README.md");
  bool in_section = false;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].starts_with("## ")) in_section = lines[i] == "## " + std::string(heading);
    if (!in_section || !lines[i].starts_with("| ") || !lines[i + 1].starts_with("|---")) continue;
    if (cells_of(lines[i]).front() != column) continue;
    Entries entries;
    for (std::size_t row = i + 2; row < lines.size() && lines[row].starts_with("|"); ++row) {
      const std::vector<std::string> cells = cells_of(lines[row]);
      entries[cells.at(0)] = cells.at(1);
    }
    return entries;
  }
  ADD_FAILURE() << "no table \"" << column << "\" under \"" << heading << "\" in README.md";
  return {};
}

// The tagged paragraphs (.TP) of a section (.SH) or subsection (.SS) of a
// manual page: the tag to its text, its lines joined.
Entries manual_list(const std::string& page, std::string_view section) {
  const std::vector<std::string> lines = lines_of(page);
  Entries entries;
  bool in_section = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.starts_with(".SH ") || line.starts_with(".SS ")) {
      const bool named = roff_text(line.substr(4)) == section;
      // A subsection ends within its section; a section takes its subsections in.
      if (named || line.starts_with(".SH ") || in_section) in_section = named;
    }
    if (!in_section || line != ".TP" || i + 1 >= lines.size()) continue;
    const std::string tag = roff_text(lines[i + 1]);
    std::string text;
    for (std::size_t body = i + 2; body < lines.size() && !lines[body].starts_with("."); ++body) {
      text += (text.empty() ? "" : " ") + lines[body];
    }
    entries[tag] = roff_text(text);
  }
  EXPECT_FALSE(entries.empty()) << "no list in section \"" << section << "\" of " << page;
  return entries;
}

struct SameList {
  const char* name;
  std::string_view readme_heading;
  std::string_view readme_column;
  std::string page;
  std::string_view section;
};

void PrintTo(const SameList& list, std::ostream* out) { *out << list.name; }

class ManualPageTest : public ::testing::TestWithParam<SameList> {};

TEST_P(ManualPageTest, ListsWhatTheReadmeListsInTheSameWords) {
  const SameList& list = GetParam();
  EXPECT_EQ(manual_list(list.page, list.section), readme_table(list.readme_heading, list.readme_column));
}

INSTANTIATE_TEST_SUITE_P(Lists, ManualPageTest,
                         ::testing::Values(SameList{"KeytuneExitStatus", "Command line and exit status", "exit status",
                                                    "docs/man/keytune.1", "EXIT STATUS"},
                                           SameList{"KeytuneFiles", "Files", "file", "docs/man/keytune.1", "FILES"},
                                           SameList{"KeytuneEnvironment", "Environment", "variable",
                                                    "docs/man/keytune.1", "ENVIRONMENT"},
                                           SameList{"KeytuneListKeys", "Keys", "key", "docs/man/keytune.1", "Lists"},
                                           SameList{"TgmtoolCommands", "Option files from the shell", "command",
                                                    "docs/man/tgmtool.1", "COMMANDS"},
                                           SameList{"TgmtoolExitStatus", "Option files from the shell", "exit status",
                                                    "docs/man/tgmtool.1", "EXIT STATUS"}),
                         [](const ::testing::TestParamInfo<SameList>& info) { return std::string(info.param.name); });

// The folder argument and the help key, which the usage tells too.
TEST(ManualPageTest, TheSynopsisHasTheFolderAndTheKeysHaveF1) {
  std::string page;
  for (const std::string& line : lines_of("docs/man/keytune.1")) page += line + "\n";
  EXPECT_NE(page.find(".SH SYNOPSIS\n.B keytune\n.RI [ FOLDER ]\n"), std::string::npos);
  EXPECT_TRUE(manual_list("docs/man/keytune.1", "Lists").contains("F1"));
  EXPECT_TRUE(readme_table("Keys", "key").contains("F1"));
}

}  // namespace
}  // namespace keytune::testing
