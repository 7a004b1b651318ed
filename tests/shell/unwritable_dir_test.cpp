// The working directory cannot be written: the program reports it in the
// error window, returns to the main menu, and the case and gas table in
// memory are as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../test_support.h"
#include "files/gas_file.h"
#include "shell/program.h"

namespace korva {
namespace {

using namespace korva::testing;

TEST(UnwritableDirectory, ErrorIsReportedAndTheCaseSurvives) {
  const struct {
    const char* what;
    std::vector<Key> keys;  // from the main menu into the failing write
    const char* file;               // named in the error window
  } cases[] = {
      // The gas screen reads the data file first, so the error comes at once.
      {"add a gas", {fkey(2)}, "KORVA3.DTA"},
      {"store a case", {'S', kEscKey, 'C', 'A', 'S', 'E', kEnterKey}, "CASE.HTR"},
  };
  for (const auto& c : cases) {
    TestProgram t;
    init_menus(t.p);
    save_gas_database(t.p.gases, t.file(kGasFileName));
    t.p.case_data.company = "ACME";
    t.p.case_data.fuel_vol_pct[1] = 60;
    t.p.case_data.fuel_vol_pct[2] = 40;
    const CaseRecord case_before = t.p.case_data;
    // Root writes through any permission bits; a working directory that has
    // become a file fails every write for everyone.
    std::filesystem::remove_all(t.dir.path);
    std::ofstream(t.dir.path) << "not a directory";

    std::string error_window;
    t.console.on_wait = [&](const Grid&) {
      if (t.row(5, 40, 40).find("PROGRAM ERROR WINDOW") != std::string::npos)
        for (int r = 6; r <= 14; ++r) error_window += t.row(r, 41, 38) + "\n";
    };
    t.console.push_keys(c.keys);
    t.console.push_keys({' ', kEscKey});
    t.p.main_loop_turn();
    t.p.main_loop_turn();

    EXPECT_NE(error_window.find(c.file), std::string::npos) << c.what << "\n" << error_window;
    EXPECT_EQ(t.p.case_data.company, case_before.company) << c.what;
    EXPECT_EQ(t.p.case_data.fuel_vol_pct, case_before.fuel_vol_pct) << c.what;
    EXPECT_EQ(t.p.gases, builtin_gas_table()) << c.what;
    EXPECT_EQ(t.p.ui.window_count(), 0) << c.what;
    EXPECT_EQ(t.console.pending(), 0u) << c.what;
  }
}

}  // namespace
}  // namespace korva
