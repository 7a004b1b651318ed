#include "files/gas_change.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "../test_support.h"
#include "files/gas_file.h"

namespace korva {
namespace {

using korva::testing::TempDir;

// Programs that each add a gas at the same moment, each slow between reading
// the file and writing it: every gas is in the file afterwards.
TEST(GasChange, ProgramsAddingAtOnceKeepEveryGas) {
  TempDir dir;
  const std::string path = dir.path + "/" + kGasFileName;
  save_gas_database(builtin_gas_table(), path);
  const int programs = kMaxGases - kCoreGases;
  std::vector<pid_t> children;
  for (int n = 0; n < programs; ++n) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int code = 1;
      try {
        change_gas_database(path, builtin_gas_table(), [n](GasTable& t) {
          std::this_thread::sleep_for(std::chrono::milliseconds(30));
          const int pos = ++t.gas_count;
          t.gas_name[pos] = "GAS " + std::to_string(n);
          t.prop[pos][prop::mol_weight] = 10 + n;
          return true;
        });
        code = 0;
      } catch (...) {
      }
      ::_exit(code);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  GasTable t;
  load_gas_database(t, path);
  ASSERT_EQ(t.gas_count, kMaxGases);
  for (int n = 0; n < programs; ++n) {
    const int pos = find_gas(t, "GAS " + std::to_string(n));
    ASSERT_NE(pos, 0) << n;
    EXPECT_EQ(t.prop[pos][prop::mol_weight], 10 + n);
  }
}

// Without a file the table given stands for it; a change that changes
// nothing writes nothing.
TEST(GasChange, NoFileAndNoChange) {
  TempDir dir;
  const std::string path = dir.path + "/" + kGasFileName;
  GasTable mine = builtin_gas_table();
  mine.gas_count = 22;
  mine.gas_name[22] = "MINE";
  EXPECT_EQ(reread_gas_database(path, mine), mine);
  EXPECT_EQ(change_gas_database(path, mine, [](GasTable&) { return false; }), mine);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(change_gas_database(path, mine, [](GasTable&) { return true; }), mine);
  GasTable written;
  load_gas_database(written, path);
  EXPECT_EQ(written, mine);
}

}  // namespace
}  // namespace korva
