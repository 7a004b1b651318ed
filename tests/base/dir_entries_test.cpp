/*
 * Tests directory helpers on entries made in a temporary directory. It covers wildcard matching,
 * listing matches with their kind, size and flags, classing paths, and looking up a file in any
 * case.
 */
#include "base/dir_entries.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "../test_support.h"

namespace korva {
namespace {

using korva::testing::TempDir;

// Creates or truncates path and writes text, one byte by default.
void touch(const std::string& path, const std::string& text = "x") { std::ofstream(path) << text; }

TEST(WildcardMatch, StarsAndQuestionMarks) {
  // wildcard_match itself tells case apart ("ABC" against "abc" fails), unlike matching_entries
  // below.
  const struct {
    const char* pattern;
    const char* text;
    bool match;
  } cases[] = {
      {"*", "", true},          {"*", "ANYTHING", true}, {"?", "", false},
      {"?", "A", true},         {"A?C", "ABC", true},    {"A?C", "AC", false},
      {"*.HTR", "X.HTR", true}, {"A*B*C", "AXXBYC", true}, {"A*B*C", "AXXBY", false},
      {"*AB", "AAB", true},     {"ABC", "abc", false},   {"**", "X", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(wildcard_match(c.pattern, c.text), c.match) << c.pattern << " " << c.text;
}

TEST(MatchingEntries, NamesKindsAndOrder) {
  TempDir d;
  touch(d.path + "/b.HTR", "12345");
  touch(d.path + "/A.htr");
  touch(d.path + "/c.txt");
  touch(d.path + "/NOEXT");
  touch(d.path + "/.hidden.htr");
  std::filesystem::create_directory(d.path + "/dir.htr");
  // Made read-only through its mode bits to set the read_only flag.
  touch(d.path + "/locked.htr");
  ::chmod((d.path + "/locked.htr").c_str(), 0444);

  // Collects names in the order returned; dereferencing assumes the directory could be listed.
  const auto names = [&](const std::string& pattern, EntryKinds kinds = {}) {
    std::vector<std::string> out;
    const auto entries = matching_entries(d.path, pattern, kinds);
    for (const DirEntry& e : *entries) out.push_back(e.name);
    return out;
  };
  using V = std::vector<std::string>;
  // By default the hidden entry and the directory are left out; they appear only with kinds {true,
  // true}.
  EXPECT_EQ(names("*.HTR"), (V{"A.htr", "b.HTR", "locked.htr"}));  // any case, alphabetical
  EXPECT_EQ(names("?.*"), (V{"A.htr", "b.HTR", "c.txt"}));
  EXPECT_EQ(names("*.*"), (V{"A.htr", "b.HTR", "c.txt", "locked.htr", "NOEXT"}));
  EXPECT_EQ(names("NOEXT.*"), (V{"NOEXT"}));  // no dot: the extension "."
  EXPECT_EQ(names("*.XYZ"), V{});
  EXPECT_EQ(names("*.htr", {true, true}),
            (V{".hidden.htr", "A.htr", "b.HTR", "dir.htr", "locked.htr"}));

  // The order here is .hidden.htr, A.htr, b.HTR, dir.htr, locked.htr: index 2 is the 5-byte file,
  // index 3 the directory.
  const auto all = *matching_entries(d.path, "*.htr", {true, true});
  EXPECT_TRUE(all[0].hidden);
  EXPECT_EQ(all[2].size, 5u);
  EXPECT_TRUE(all[3].directory);
  EXPECT_EQ(all[3].size, 0u);
  EXPECT_FALSE(all[2].read_only);
  // Root may write anything, but the mode bits still say read-only.
  EXPECT_TRUE(all[4].read_only);
  EXPECT_GT(all[2].modified, 0);

  // A missing directory and a path to a plain file both give an empty result.
  EXPECT_FALSE(matching_entries(d.path + "/nodir", "*.*"));
  EXPECT_FALSE(matching_entries(d.path + "/c.txt", "*.*"));
}

TEST(KindOfPath, MissingFileDirectory) {
  TempDir d;
  touch(d.path + "/f");
  EXPECT_EQ(kind_of_path(d.path + "/f"), PathKind::file);
  EXPECT_EQ(kind_of_path(d.path), PathKind::directory);
  EXPECT_EQ(kind_of_path(d.path + "/none"), PathKind::missing);
  EXPECT_EQ(kind_of_path(""), PathKind::missing);
  // The dot, the dot-dot and the trailing slash all resolve away.
  EXPECT_EQ(absolute_dir(d.path + "/./x/../"), absolute_dir(d.path));
  EXPECT_EQ(absolute_dir("/"), "/");
}

TEST(FindFileAnyCase, ExactFirstThenAnyCase) {
  TempDir d;
  touch(d.path + "/Mixed.HTR");
  touch(d.path + "/BOTH.htr");
  touch(d.path + "/both.htr");
  std::filesystem::create_directory(d.path + "/DIR.HTR");
  const struct {
    const char* name;
    const char* found;
  } cases[] = {{"Mixed.HTR", "Mixed.HTR"}, {"MIXED.HTR", "Mixed.HTR"}, {"both.htr", "both.htr"},
               {"Both.HTR", "BOTH.htr"},   {"DIR.HTR", ""},            {"none.HTR", ""}};
  for (const auto& c : cases) EXPECT_EQ(find_file_any_case(d.path, c.name), c.found) << c.name;
}

}  // namespace
}  // namespace korva
