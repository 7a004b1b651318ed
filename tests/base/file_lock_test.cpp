#include "base/file_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "../test_support.h"
#include "base/errors.h"
#include "base/replace_file.h"

namespace korva {
namespace {

using korva::testing::read_file;
using korva::testing::TempDir;
using korva::testing::write_file;

// A program waiting for the lock gets it once the holder lets go, and then
// holds the file the holder renamed into place, not the one it replaced:
// a third program cannot lock that file meanwhile.
TEST(FileLock, AWaitingProgramGetsTheFileItsHolderPutThere) {
  TempDir dir;
  const std::string path = dir.path + "/KORVA3.DTA";
  write_file(path, "old");
  auto holder = std::make_unique<FileLock>(path, "KORVA3.DTA", 0);
  ASSERT_TRUE(holder->held());
  std::atomic<bool> locked{false};
  std::string seen;
  bool third_refused = false;
  std::thread waiter([&] {
    const FileLock lock(path, "KORVA3.DTA", 10000);
    locked = true;
    seen = read_file(path);
    try {
      const FileLock third(path, "KORVA3.DTA", 0);
    } catch (const ProgramError&) {
      third_refused = true;
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(locked) << "locked while another held the lock";
  replace_file(path, "new", "KORVA3.DTA");
  holder.reset();
  waiter.join();
  EXPECT_TRUE(locked);
  EXPECT_EQ(seen, "new");
  EXPECT_TRUE(third_refused) << "the lock was held on the replaced file";
}

TEST(FileLock, ALockNotLetGoInTimeIsAnErrorNamingTheFile) {
  TempDir dir;
  const std::string path = dir.path + "/KORVA3.DTA";
  write_file(path, "text");
  const FileLock holder(path, "KORVA3.DTA", 0);
  try {
    const FileLock second(path, "KORVA3.DTA", 50);
    ADD_FAILURE() << "locked twice";
  } catch (const ProgramError& e) {
    EXPECT_EQ(e.number(), ErrorNumber::permission_denied);
    EXPECT_EQ(std::string(e.what()).rfind("KORVA3.DTA: ", 0), 0u) << e.what();
  }
}

// Nothing to lock: no file, or a directory where the file should be.
TEST(FileLock, NothingLockedWithoutAFile) {
  TempDir dir;
  EXPECT_FALSE(FileLock(dir.path + "/KORVA3.DTA", "KORVA3.DTA", 0).held());
  EXPECT_FALSE(FileLock(dir.path, "dir", 0).held());
}

}  // namespace
}  // namespace korva
