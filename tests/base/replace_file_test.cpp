/*
 * Tests that saving through replace_file never leaves a broken file. It covers a child killed
 * inside replace_file, children killed at random moments during repeated saves, forced write
 * failures, and kept permissions. The children come from fork, so SIGKILL stops only them.
 */
#include "base/replace_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "../test_support.h"
#include "files/gas_file.h"
#include "base/errors.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
using korva::testing::read_file;
using korva::testing::TempDir;
using korva::testing::write_file;

// Sets gas_count to 22 and fills slot 22 with the properties 1.5, 3, 4.5 and so on, so a loaded
// table shows which of the two tables was written.
GasTable table_with_user_gas() {
  GasTable t = builtin_gas_table();
  t.gas_count = 22;
  t.gas_name[22] = "USER GAS";
  t.gas_formula[22] = "UG";
  for (int k = 1; k <= kGasProps; ++k) t.prop[22][k] = k * 1.5;
  return t;
}

// Runs body in a child process and returns its wait status.
template <typename Body>
int in_child(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    // _exit skips atexit handlers and stdio flushing in the child.
    body();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST(ReplaceFile, KilledBetweenWriteAndRenameLeavesTheOldFile) {
  TempDir dir;
  const std::string path = dir.path + "/" + kGasFileName;
  save_gas_database(builtin_gas_table(), path);
  const std::string old_text = read_file(path);

  const int status = in_child([&] {
    // The callback raises SIGKILL inside replace_file; the parent then expects the old bytes
    // untouched.
    replace_file(path, gas_database_text(table_with_user_gas()), kGasFileName,
                 [] { std::raise(SIGKILL); });
  });
  // ASSERT stops the test unless the child died of SIGKILL.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(read_file(path), old_text);
  GasTable loaded;
  load_gas_database(loaded, path);
  EXPECT_EQ(loaded, builtin_gas_table());
}

TEST(ReplaceFile, SaveKilledAtRandomMomentsLeavesOneWholeTable) {
  TempDir dir;
  const std::string path = dir.path + "/" + kGasFileName;
  const GasTable a = builtin_gas_table();
  const GasTable b = table_with_user_gas();
  save_gas_database(a, path);
  // The fixed seed repeats the same kill delays on every run.
  std::mt19937 random(12345);
  for (int round = 0; round < 20; ++round) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      // Writes b, a, b and so on until killed; the child never leaves the loop on its own.
      for (int i = 0;; ++i) save_gas_database(i % 2 ? a : b, path);
    }
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    GasTable loaded;
    // Whenever the kill lands, the file must load and equal one of the two tables.
    ASSERT_NO_THROW(load_gas_database(loaded, path)) << "round " << round;
    EXPECT_TRUE(loaded == a || loaded == b) << "round " << round;
  }
}

TEST(ReplaceFile, FailureKeepsTheOldFileAndLeavesNoTemporaryFile) {
  const struct {
    const char* what;
    // Makes the write fail; returns the path to write.
    std::string (*force)(const std::string& dir);
  } cases[] = {
      {"directory replaced by a file",
       [](const std::string& dir) {
         write_file(dir + "/sub", "a file, not a directory");
         return dir + "/sub/" + kGasFileName;
       }},
      {"temporary name taken by a directory",
       [](const std::string& dir) {
         const std::string path = dir + "/" + kGasFileName;
         // The temporary name is taken by a directory, so the temporary file cannot be made.
         fs::create_directory(replacement_temp_path(path));
         return path;
       }},
      {"target is a directory",
       [](const std::string& dir) {
         const std::string path = dir + "/" + kGasFileName;
         fs::remove(path);
         fs::create_directory(path);
         return path;
       }},
  };
  for (const auto& c : cases) {
    TempDir dir;
    write_file(dir.path + "/" + kGasFileName, "old");
    // The sorted names before and after the call show that no temporary file is left behind.
    const auto entries_before = [&] {
      std::vector<std::string> names;
      for (const auto& e : fs::directory_iterator(dir.path)) names.push_back(e.path().filename());
      std::sort(names.begin(), names.end());
      return names;
    };
    const std::string path = c.force(dir.path);
    const auto before = entries_before();
    try {
      replace_file(path, "new", kGasFileName);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const ProgramError& e) {
      // The message starts with the file's display name.
      EXPECT_EQ(std::string(e.what()).rfind(kGasFileName, 0), 0u) << c.what << ": " << e.what();
    }
    EXPECT_EQ(entries_before(), before) << c.what;
    // In the case where the target is a directory, there is no old text to compare.
    if (fs::is_regular_file(dir.path + "/" + kGasFileName)) {
      EXPECT_EQ(read_file(dir.path + "/" + kGasFileName), "old") << c.what;
    }
  }
}

TEST(ReplaceFile, KeepsThePermissionsOfTheFileItReplaces) {
  TempDir dir;
  const std::string path = dir.path + "/CASE.HTR";
  write_file(path, "old");
  // Mode 0640 is set; the replaced file must keep it.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  replace_file(path, "new", "CASE.HTR");
  EXPECT_EQ(read_file(path), "new");
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
}  // namespace korva
