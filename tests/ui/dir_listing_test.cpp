/*
 * Tests the mapping of DOS-style file specs onto a host directory that stands in for drive C.
 * Specs are split into drive, path, name and extension with 8.3 cuts, resolved against a current
 * directory, then searched and listed. Each file-system test builds its files in a fresh TempDir.
 * Expected paths come from dos_form, which turns a host directory into the upper-case, backslash
 * form the code under test returns.
 */
#include "ui/dir_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "../test_support.h"

namespace korva {
namespace {

using korva::testing::TempDir;

// The written text sets the file size, so a search can check it: "12345" gives a size of 5.
void touch(const std::string& path, const std::string& text = "x") { std::ofstream(path) << text; }

// The resolved form of a directory: "C:\" and its names in upper case.
std::string dos_form(const std::string& dir) {
  // Example: "/t/Sub/" stays "/t/Sub/" here, loses its slash, and becomes "C:\T\SUB\"; "/" empties
  // out and gives "C:\".
  std::string s = std::filesystem::path(dir).lexically_normal().string();
  while (!s.empty() && s.back() == '/') s.pop_back();
  std::replace(s.begin(), s.end(), '/', '\\');
  std::transform(s.begin(), s.end(), s.begin(), ::toupper);
  return "C:" + s + "\\";
}

// The cases show the 8.3 cuts ("LONGFILENAME.HTRX" gives "LONGFILE" and ".HTR"), that only the
// last dot starts the extension, and that "." and ".." count as path; a dot inside a directory
// ("\dir.ext\") is not an extension.
TEST(SplitFileSpec, PartsAndCuts) {
  const struct {
    const char* spec;
    FileSpec want;
  } cases[] = {
      {"c:\\data\\case1.htr", {"C:", "\\DATA\\", "CASE1", ".HTR"}},
      {"  *.HTR  ", {"", "", "*", ".HTR"}},
      {"LONGFILENAME.HTRX", {"", "", "LONGFILE", ".HTR"}},
      {"A.B.C", {"", "", "A.B", ".C"}},
      {"..", {"", "..", "", ""}},
      {".", {"", ".", "", ""}},
      {"..\\", {"", "..\\", "", ""}},
      {"\\", {"", "\\", "", ""}},
      {"C:", {"C:", "", "", ""}},
      {"c:name", {"C:", "", "NAME", ""}},
      {"\\dir.ext\\file", {"", "\\DIR.EXT\\", "FILE", ""}},
      {"", {"", "", "", ""}},
  };
  for (const auto& c : cases) {
    const FileSpec f = split_file_spec(c.spec);
    EXPECT_EQ(f.drive, c.want.drive) << c.spec;
    EXPECT_EQ(f.path, c.want.path) << c.spec;
    EXPECT_EQ(f.name, c.want.name) << c.spec;
    EXPECT_EQ(f.extension, c.want.extension) << c.spec;
  }
}

// Only an empty drive or C, in either case and with spaces around it, gives 3; a trailing
// backslash or a doubled letter gives -1.
TEST(DriveNumber, OnlyTheOneDrive) {
  const struct {
    const char* drive;
    int number;
  } cases[] = {{"", 3},     {"C:", 3},  {" c: ", 3}, {"A:", -1}, {"D:", -1},
               {"C", -1},   {"CC:", -1}, {"1:", -1},  {"C:\\", -1}};
  for (const auto& c : cases) EXPECT_EQ(drive_number(c.drive), c.number) << c.drive;
}

// The defaults "*" and ".*" fill a missing name or extension. Error 1 is any drive but C. Error 2
// is any climb above the root, as ".." from "C:\" shows.
TEST(ResolveFileSpec, DefaultsDotsAndErrors) {
  const struct {
    const char* spec;
    const char* current;
    bool directory;
    const char* full;
    int error;
  } cases[] = {
      {"*.HTR", "C:\\DATA\\", false, "C:\\DATA\\*.HTR", 0},
      {"", "C:\\DATA\\", false, "C:\\DATA\\*.*", 0},
      {"case one.htr", "C:\\", false, "C:\\CASEONE.HTR", 0},
      {"c:x.htr", "C:\\DATA\\", false, "C:\\DATA\\X.HTR", 0},
      {"\\TOP\\x", "C:\\DATA\\", false, "C:\\TOP\\X.*", 0},
      {"sub", "C:\\DATA\\", true, "C:\\DATA\\SUB\\*.*", 0},
      {"..\\*.HTR", "C:\\DATA\\", false, "C:\\*.HTR", 0},
      {"SUB\\.\\.\\X.HTR", "C:\\DATA\\", false, "C:\\DATA\\SUB\\X.HTR", 0},
      {"A\\B\\..\\..\\C\\Y", "C:\\DATA\\", false, "C:\\DATA\\C\\Y.*", 0},
      {"/unix/style.htr", "C:\\", false, "C:\\UNIX\\STYLE.HTR", 0},
      {"VERYLONGNAME.TEXT", "C:\\", false, "C:\\VERYLONG.TEX", 0},
      {"..\\", "C:\\", false, "", 2},
      {"..", "C:\\", true, "", 2},
      {"\\A\\..\\..\\X", "C:\\DATA\\", false, "", 2},
      {"D:X.HTR", "C:\\", false, "", 1},
      {"A:", "C:\\", false, "", 1},
  };
  for (const auto& c : cases) {
    const ResolvedSpec r = resolve_file_spec(c.spec, "*", ".*", c.current, c.directory);
    EXPECT_EQ(r.error, c.error) << c.spec;
    // The full form is only defined when there is no error.
    if (c.error == 0) {
      EXPECT_EQ(r.full, c.full) << c.spec;
    }
  }
}

// path_kind gives 0 for a file, 1 for a directory and -1 otherwise. "sub" is not found although
// "Sub" exists, so names are matched with their case here.
TEST(FileSystemSpecs, KindsCurrentDirectoryAndResolving) {
  TempDir d;
  std::filesystem::create_directory(d.path + "/Sub");
  touch(d.path + "/file.htr");

  const struct {
    const char* path;
    int kind;
  } kinds[] = {{"file.htr", 0}, {"Sub", 1}, {"Sub\\", 1}, {"C:Sub", 1},
               {"missing", -1}, {"", -1},   {"D:Sub", -1}, {"sub", -1}};
  for (const auto& k : kinds) EXPECT_EQ(path_kind(k.path, d.path), k.kind) << k.path;

  EXPECT_EQ(current_dir(0, d.path), dos_form(d.path));
  EXPECT_EQ(current_dir(3, d.path + "/Sub/"), dos_form(d.path + "/Sub"));
  EXPECT_EQ(current_dir(0, "/"), "C:\\");
  // Drive 1 is not the one drive, so it has no current directory.
  EXPECT_EQ(current_dir(1, d.path), "");

  // A spec naming a directory lists that directory.
  EXPECT_EQ(full_file_spec("Sub", "*", ".*", d.path).full, dos_form(d.path + "/Sub") + "*.*");
  EXPECT_EQ(full_file_spec("*.htr", "*", ".*", d.path).full, dos_form(d.path) + "*.HTR");
}

// A non-empty spec starts a search and an empty one continues it. Failed calls leave the FoundFile
// as it was.
TEST(FileSearch, FirstNextAndErrors) {
  TempDir d;
  touch(d.path + "/b.HTR", "12345");
  touch(d.path + "/A.htr");
  touch(d.path + "/c.txt");
  touch(d.path + "/.hidden.htr");
  std::filesystem::create_directory(d.path + "/dir.htr");

  FileSearch search(d.path);
  FoundFile f;
  ASSERT_EQ(search.find_file("*.HTR", 0, f), find_ok);
  EXPECT_EQ(f.name, "A.htr");
  ASSERT_EQ(search.find_file("", 0, f), find_ok);
  EXPECT_EQ(f.name, "b.HTR");
  EXPECT_EQ(f.size, 5u);
  EXPECT_EQ(f.date.size(), 10u);
  // After the last match the outputs keep the last file.
  EXPECT_EQ(search.find_file("", 0, f), find_no_more_files);
  EXPECT_EQ(f.name, "b.HTR");

  EXPECT_EQ(search.find_file("*.XYZ", 0, f), find_no_more_files);
  EXPECT_EQ(search.find_file("nodir\\*.HTR", 0, f), find_path_not_found);
  EXPECT_EQ(search.find_file("D:*.HTR", 0, f), find_path_not_found);
  EXPECT_EQ(f.name, "b.HTR");

  // Hidden files and directories only when asked for.
  ASSERT_EQ(search.find_file("*.htr", attr_hidden | attr_directory, f), find_ok);
  EXPECT_EQ(f.name, ".hidden.htr");
  EXPECT_EQ(f.attribute & attr_hidden, attr_hidden);
  int found = 1;
  while (search.find_file("", 0, f) == find_ok) ++found;
  EXPECT_EQ(found, 4);
  EXPECT_EQ(search.find_file("?.*", 0, f), find_ok);
  EXPECT_EQ(f.name, "A.htr");
}

// Each case lists "*.HTR" in a fresh directory that also holds a DIR.HTR directory, which is never
// listed.
TEST(ListFiles, CountsAndNames) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
    std::size_t count;
    const char* last;  // the last name listed, alphabetically
  };
  std::vector<std::string> thirty;
  // At most 23 names are kept, the first alphabetically: case10 and CASE11 through CASE32.
  for (int i = 0; i < 30; ++i) thirty.push_back("CASE" + std::to_string(10 + i) + ".HTR");
  thirty[0] = "case10.htr";  // matched whatever its case
  const Case cases[] = {
      {"nothing to list", {}, 0, ""},
      {"no case files", {"A.TXT", "B.HTRX", "HTR", ".X.HTR"}, 0, ""},
      {"thirty", thirty, 23, "CASE32.HTR"},
      {"mixed", {"one.htr", "Two.Htr", "three.txt"}, 2, "Two.Htr"},
  };
  for (const auto& c : cases) {
    TempDir d;
    for (const auto& f : c.files) touch(d.path + "/" + f);
    std::filesystem::create_directory(d.path + "/DIR.HTR");
    const FileList list = list_files("*.HTR", d.path);
    EXPECT_EQ(list.error, 0) << c.what;
    EXPECT_EQ(list.names.size(), c.count) << c.what;
    for (const auto& n : list.names)
      EXPECT_TRUE(std::find(c.files.begin(), c.files.end(), n) != c.files.end()) << n;
    if (c.count) {
      EXPECT_EQ(list.names.back(), c.last) << c.what;
    }
  }
  TempDir d;
  EXPECT_EQ(list_files("D:*.HTR", d.path).message, "Invalid drive specification");
  EXPECT_EQ(list_files("nodir\\*.HTR", d.path).message, "Invalid path specification");
  // Ten levels of ".." climb above the root of any temporary directory, which gives error 2.
  EXPECT_EQ(list_files("..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\*.HTR", d.path).error, 2);
}

}  // namespace
}  // namespace korva
