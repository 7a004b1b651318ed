/*
 * Tests read_file's cap and its refusals. A small regular file is read whole with its CR LF kept.
 * Every path that is not a regular file, is too large or is missing raises a ProgramError whose
 * message starts with the display name and holds the given words.
 */
#include "base/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "../test_support.h"
#include "base/errors.h"

namespace korva {
namespace {

using namespace korva::testing;
namespace fs = std::filesystem;

TEST(ReadFile, ReadsARegularFileWithinItsCap) {
  TempDir dir;
  write_file(dir.path + "/A.HTR", "line 1\r\nline 2\r\n");
  // The text is exactly 16 bytes, so a file of the cap's size is accepted.
  EXPECT_EQ(read_file(dir.path + "/A.HTR", "A.HTR", 16), "line 1\r\nline 2\r\n");
}

// None of these may block or read without end: each is refused at once on
// the open descriptor, with a message naming the file.
TEST(ReadFile, RefusesWhatIsNotARegularFileOfItsSize) {
  TempDir dir;
  const std::string path = dir.path + "/KORVA3.DTA";
  const struct {
    const char* what;
    void (*make)(const std::string& path);
    ErrorNumber error;
    const char* words;
  } cases[] = {
      {"a FIFO nothing writes to", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       ErrorNumber::bad_file_data, "not a regular file"},
      {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
       ErrorNumber::bad_file_data, "not a regular file"},
      {"a directory", [](const std::string& p) { fs::create_directory(p); }, ErrorNumber::path_access,
       "Is a directory"},
      {"one byte over the cap", [](const std::string& p) { write_file(p, std::string(1025, 'x')); },
       ErrorNumber::bad_file_data, "too large"},
      {"100 MB", [](const std::string& p) {
         write_file(p, "");
         // 100 << 20 bytes makes a 100 MiB file without writing its bytes.
         ASSERT_EQ(::truncate(p.c_str(), 100 << 20), 0);
       },
       ErrorNumber::bad_file_data, "too large"},
      {"missing", [](const std::string&) {}, ErrorNumber::file_not_found, "No such file"},
  };
  for (const auto& c : cases) {
    // Clears whatever the previous case made, a directory or link included.
    fs::remove_all(path);
    c.make(path);
    try {
      // With a cap of 1024, the 1025-byte file is one over.
      const std::string text = read_file(path, "KORVA3.DTA", 1024);
      ADD_FAILURE() << c.what << ": read " << text.size() << " bytes";
    } catch (const ProgramError& e) {
      EXPECT_EQ(e.number(), c.error) << c.what << ": " << e.what();
      // An rfind at position 0 that returns 0 means the message starts with the name.
      EXPECT_EQ(std::string(e.what()).rfind("KORVA3.DTA", 0), 0u) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace korva
