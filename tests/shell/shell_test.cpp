/*
 * Tests the shell's quit question, its program error window and start-up. Each test runs a
 * TestProgram whose console is fed keys in advance and whose screen rows are read back as text.
 * The start-up tests push one key per wait before calling start_up, then check the files left in
 * the test directory, the gas table and the window count. Two tests use child processes: one runs
 * start-up as an unprivileged user and is judged by its exit code, and one takes the id of an
 * exited, reaped child to name stale temporary files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "../screen_snapshot.h"
#include "../test_support.h"
#include "screens/message_windows.h"
#include "shell/shell_windows.h"

namespace korva {
namespace {

using namespace korva::testing;

// Each case types its text and Enter over an open window. Only a lone x makes quit_question throw
// QuitProgram; leading blanks and anything after a comma are allowed, so "   X" and "x,more" quit
// but "xx" and "x y" do not.
TEST(QuitQuestion, OnlyALoneXEndsTheProgram) {
  struct {
    const char* typed;
    bool quits;
  } cases[] = {{"x", true},   {"   X", true}, {"x,more", true}, {"xx", false},
               {"x y", false}, {"", false},    {"y", false}};
  for (auto c : cases) {
    TestProgram t;
    auto w = t.p.ui.open_window({8, 8, 5, 20}, style::menu);
    // Taken before the question so that a declined question can be checked to restore the screen
    // cell for cell, with only the opened window still counted.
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
  // The checks run while the error window waits for its key; once 'k' closes it, no window is
  // left.
  t.console.on_wait = [&](const Grid&) {
    EXPECT_EQ(t.row(6, 41, 22), "  An Error of Type  61");
    EXPECT_EQ(t.row(7, 41, 30), "  has occurred at address  123");
    EXPECT_NE(t.row(9).find("Disk full"), std::string::npos);
    EXPECT_NE(t.row(5).find(" PROGRAM ERROR WINDOW "), std::string::npos);
  };
  t.console.push('k');
  program_error_window(t.p.ui, ProgramError(ErrorNumber::disk_full, "Disk full", 123));
  EXPECT_EQ(t.p.ui.window_count(), 0);
}

TEST(ErrorWindow, ProgramErrorInTheMainLoopKeepsTheCase) {
  TestProgram t;
  init_menus(t.p);
  t.p.case_data.company = "ACME";
  // F5 raises an error while the main menu waits. The test expects the main loop to show it as
  // type 11 and to keep the case data it already had.
  t.p.ui.set_function_key(5, "boom", [] { raise_error(ErrorNumber::division_by_zero, "Division by zero"); });
  // F5 raises an error while the main menu waits; a key closes the error window.
  t.console.push_keys({fkey(5), 'k'});
  ShotRecorder rec(t);
  t.p.main_loop_turn();
  EXPECT_EQ(t.p.case_data.company, "ACME");
  EXPECT_TRUE(rec.showed("An Error of Type  11"));
}

TEST(StartUp, WritesAMissingDatabaseAndShowsTheBanner) {
  // With neither a help file nor a database in the directory, start-up writes KORVA3.DTA holding
  // 21 gases and leaves the banner as the only window.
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

// As a user who cannot write the working directory (root writes anyway,
// so the test becomes nobody in a child process).
TEST(StartUp, ReadOnlyDirectoryWithoutADatabaseRunsOnTheBuiltInTable) {
  TestProgram t;
  // Mode 0555 removes write permission for every user. Root ignores it, so the child drops to uid
  // and gid 65534 when its effective uid is 0.
  ASSERT_EQ(::chmod(t.dir.path.c_str(), 0555), 0);
  const auto start_as_nobody = [&] {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      std::fprintf(stderr, "cannot become nobody\n");
      std::_Exit(2);
    }
    int messages = 0;
    t.console.on_wait = [&](const Grid&) {
      for (int r = 1; r <= 24; ++r)
        if (t.row(r).find("could not be written") != std::string::npos) ++messages;
    };
    t.console.push_keys({'k', 'k', 'k'});  // help warning, the message, logo
    try {
      t.p.start_up();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "start-up failed: %s\n", e.what());
      std::_Exit(1);
    }
    // messages grows once per matching row on every wait, so 1 means the message showed on exactly
    // one row of one screen.
    const bool ok = t.p.gases == builtin_gas_table() && messages == 1 &&
                    !std::filesystem::exists(t.file("KORVA3.DTA")) && t.console.pending() == 0 &&
                    t.p.ui.window_count() == 1;
    if (!ok) std::fprintf(stderr, "gases %d, messages %d\n", t.p.gases.gas_count, messages);
    // The child's exit code is its verdict: 2 if it could not change user, 1 if start-up threw or
    // a check failed, 0 if all checks held.
    std::_Exit(ok ? 0 : 1);
  };
  EXPECT_EXIT(start_as_nobody(), ::testing::ExitedWithCode(0), "");
  ::chmod(t.dir.path.c_str(), 0755);
}

TEST(StartUp, RemovesTemporaryFilesOfWritersThatNoLongerRun) {
  TestProgram t;
  // The child exits at once and waitpid reaps it, so its pid names a writer that no longer runs.
  const pid_t gone = ::fork();
  if (gone == 0) std::_Exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = "." + std::to_string(gone) + ".tmp";
  const std::vector<std::string> removed = {"KORVA3.DTA" + dead, "CASE.HTR" + dead,
                                            "my case.htr" + dead};
  // Process 1 always runs; other programs' files and directories stay.
  const std::vector<std::string> kept = {"KORVA3.DTA.1.tmp", "NOTES.TXT" + dead,
                                         "KORVA3.DTA" + dead + ".bak", "CASE.HTR.12x.tmp"};
  for (const auto& name : removed) write_file(t.file(name), "half a file");
  for (const auto& name : kept) write_file(t.file(name), "keep");
  std::filesystem::create_directory(t.file("DIR.HTR" + dead));
  t.console.push_keys({'k', 'k', 'k'});
  t.p.start_up();
  for (const auto& name : removed) EXPECT_FALSE(std::filesystem::exists(t.file(name))) << name;
  for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(t.file(name))) << name;
  EXPECT_TRUE(std::filesystem::is_directory(t.file("DIR.HTR" + dead)));
}

// A database that cannot serve ends start-up at once with a message: cut
// short, a FIFO that nothing writes to, or a link to an endless device.
TEST(StartUp, DamagedDatabaseEndsStartUpWithAMessage) {
  const struct {
    const char* what;
    void (*make)(const std::string& path);
    const char* words;
  } cases[] = {
      {"cut short", [](const std::string& p) { write_file(p, "21\r\n\"METHANE\"\r\n"); },
       "ends early"},
      {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, "not a regular file"},
      {"/dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "not a regular file"},
  };
  for (const auto& c : cases) {
    TestProgram t;
    c.make(t.file("KORVA3.DTA"));
    std::ofstream(t.file("KORVA.HLP")) << "x\r\n";
    try {
      t.p.start_up();
      // Reached only if start_up returned instead of throwing StartupFailure.
      ADD_FAILURE() << c.what;
    } catch (const StartupFailure& e) {
      EXPECT_NE(std::string(e.what()).find("KORVA3.DTA"), std::string::npos) << c.what;
      EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace korva
