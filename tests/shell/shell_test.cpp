#include <gtest/gtest.h>

#include "../screen_snapshot.h"
#include "../test_support.h"
#include "screens/message_windows.h"
#include "shell/shell_windows.h"

namespace korva {
namespace {

using namespace korva::testing;

TEST(QuitQuestion, OnlyALoneXEndsTheProgram) {
  struct {
    const char* typed;
    bool quits;
  } cases[] = {{"x", true},   {"   X", true}, {"x,more", true}, {"xx", false},
               {"x y", false}, {"", false},    {"y", false}};
  for (auto c : cases) {
    TestProgram t;
    auto w = t.p.ui.open_window({8, 8, 5, 20}, style::menu);
    const Grid before = t.p.ui.grid();
    t.console.type(c.typed);
    t.console.push(kEnterKey);
    bool quit = false;
    try {
      quit_question(t.p.ui);
    } catch (const QuitProgram&) {
      quit = true;
    }
    EXPECT_EQ(quit, c.quits) << c.typed;
    if (!quit) {
      // The interrupted screen is back exactly as it was.
      EXPECT_TRUE(t.p.ui.grid() == before) << c.typed;
      EXPECT_EQ(t.p.ui.window_count(), 1);
    }
  }
}

TEST(ErrorWindow, ShowsNumberAddressAndWords) {
  TestProgram t;
  t.console.on_wait = [&](const Grid&) {
    EXPECT_EQ(t.row(6, 41, 22), "  An Error of Type  61");
    EXPECT_EQ(t.row(7, 41, 30), "  has occurred at address  123");
    EXPECT_NE(t.row(9).find("Disk full"), std::string::npos);
    EXPECT_NE(t.row(5).find(" PROGRAM ERROR WINDOW "), std::string::npos);
  };
  t.console.push('k');
  program_error_window(t.p.ui, ProgramError(61, "Disk full", 123));
  EXPECT_EQ(t.p.ui.window_count(), 0);
}

TEST(ErrorWindow, ProgramErrorInTheMainLoopKeepsTheCase) {
  TestProgram t;
  init_menus(t.p);
  t.p.case_data.company = "ACME";
  t.p.ui.set_function_key(5, "boom", [] { KORVA_ERROR(err_division_by_zero, "Division by zero"); });
  // F5 raises an error while the main menu waits; a key closes the error window.
  t.console.push_keys({fkey(5), 'k'});
  ShotRecorder rec(t);
  t.p.main_loop_turn();
  EXPECT_EQ(t.p.case_data.company, "ACME");
  EXPECT_TRUE(rec.showed("An Error of Type  11"));
}

TEST(StartUp, WritesAMissingDatabaseAndShowsTheBanner) {
  TestProgram t;
  // Help warning, database message, logo: three keys.
  t.console.push_keys({'k', 'k', 'k'});
  t.p.start_up();
  EXPECT_FALSE(t.p.help.file_present);
  EXPECT_TRUE(std::filesystem::exists(t.file("KORVA3.DTA")));
  EXPECT_EQ(t.p.gases.gas_count, 21);
  EXPECT_NE(t.row(2).find("VANT ENGINEERING"), std::string::npos);
  EXPECT_NE(t.row(3).find("KORVA:  COMBUSTION AND FIRED HEATER ANALYSIS"), std::string::npos);
  EXPECT_EQ(t.row(25, 1, 8), "1 HELP  ");
  EXPECT_EQ(t.row(25, 73, 7), "0 QUIT ");
  EXPECT_EQ(t.p.ui.window_count(), 1);
}

TEST(StartUp, DamagedDatabaseEndsStartUpWithAMessage) {
  TestProgram t;
  {
    std::ofstream f(t.file("KORVA3.DTA"));
    f << "21\r\n\"METHANE\"\r\n";
  }
  std::ofstream(t.file("KORVA.HLP")) << "x\r\n";
  try {
    t.p.start_up();
    ADD_FAILURE();
  } catch (const StartupFailure& e) {
    EXPECT_NE(std::string(e.what()).find("KORVA3.DTA"), std::string::npos);
  }
}

}  // namespace
}  // namespace korva
