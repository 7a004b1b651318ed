// 10,000 random keystrokes on the whole program: no crash, no hang, no
// unforeseen error, and the window stack back to the banner alone each time
// the main menu is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "../test_support.h"
#include "shell/program.h"
#include "ui/keys.h"

namespace korva {
namespace {

using korva::testing::TempDir;

bool grid_shows(const Grid& grid, const std::string& text) {
  for (const auto& row : grid) {
    std::string line;
    for (const Cell& c : row) line += static_cast<char>(c.ch);
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// Keys from a seeded generator; after the budget, Esc (and Enter for the quit
// question) until the program is back at the main menu.
class RandomConsole : public Console {
 public:
  RandomConsole(unsigned seed, int budget) : random_(seed), budget_(budget) {}

  void present(const Grid& grid, int, int) override { grid_ = grid; }
  std::string read_key() override {
    // An exception other than a program error is shown as error 51.
    if (grid_shows(grid_, "An Error of Type  51")) {
      std::string screen;
      for (const auto& row : grid_) {
        for (const Cell& c : row) screen += static_cast<char>(c.ch ? c.ch : ' ');
        screen += '\n';
      }
      ADD_FAILURE() << "unforeseen failure after key " << sent_ << ":\n" << screen;
    }
    const bool quit_question = grid_shows(grid_, "Enter 'X' to EXIT program");
    if (sent_ < budget_) {
      ++sent_;
      std::string key = random_key();
      // The quit question is answered with anything but x.
      if (quit_question && (key == "x" || key == "X")) key = "y";
      return key;
    }
    // Unwinding: a program that does not get back to the main menu within
    // this many keys is stuck.
    if (++drain_ > 2000) throw std::runtime_error("Esc does not lead back to the main menu");
    return quit_question ? std::string(1, kEnter) : std::string(1, kEsc);
  }
  void beep() override {}
  void pause_ms(int) override {}
  bool has_colour() const override { return true; }

  bool budget_spent() const { return sent_ >= budget_; }
  void end_of_turn() { drain_ = 0; }

 private:
  std::string random_key() {
    static const char kSpecial[] = {scan::up,   scan::down,     scan::home,     scan::end,
                                    scan::left, scan::right,    scan::page_up,  scan::page_down,
                                    scan::del,  scan::insert};
    // Everything but path separators and drive colons, so that a typed case
    // name never reaches outside the working directory.
    static const std::string kTyped =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
        "0123456789.-+eE ,\"'*?<>|;=_()[]{}!@#$%^&~`";
    const int pick = std::uniform_int_distribution<int>(0, 99)(random_);
    if (pick < 15) return std::string(1, kEnter);
    if (pick < 19) return std::string(1, kEsc);
    if (pick < 23) return std::string(1, kBackspace);
    if (pick < 33) return special_key(function_key_code(std::uniform_int_distribution<int>(1, 10)(random_)));
    if (pick < 55)
      return special_key(kSpecial[std::uniform_int_distribution<std::size_t>(0, sizeof kSpecial - 1)(random_)]);
    return std::string(1, kTyped[std::uniform_int_distribution<std::size_t>(0, kTyped.size() - 1)(random_)]);
  }

  std::mt19937 random_;
  int budget_;
  int sent_ = 0;
  int drain_ = 0;
  Grid grid_{};
};

TEST(RandomKeys, TenThousandKeysLeaveTheProgramAtTheMainMenu) {
  TempDir dir;
  std::filesystem::copy_file(std::string(KORVA_DATA_DIR) + "/KORVA.HLP", dir.path + "/KORVA.HLP");
  RandomConsole console(20240601, 10000);
  int runs = 0, turns = 0;
  while (!console.budget_spent()) {
    // "Quit Program" ends a run; like the entry point, start a fresh one.
    auto p = std::make_unique<Program>(console, dir.path);
    p->help.installed_dir.clear();
    ++runs;
    try {
      p->start_up();
      while (!console.budget_spent()) {
        p->main_loop_turn();
        console.end_of_turn();
        ++turns;
        ASSERT_EQ(p->ui.window_count(), 1) << "windows left open after turn " << turns;
      }
    } catch (const QuitProgram& q) {
      EXPECT_EQ(q.exit_code, 0);
      continue;
    }
    // The last turn, unwound with Esc, left the banner alone.
    EXPECT_EQ(p->ui.window_count(), 1);
  }
  // The keys reached both the menus and the quit item.
  EXPECT_GT(turns, 10);
  RecordProperty("runs", runs);
  std::printf("runs %d turns %d\n", runs, turns);
}

}  // namespace
}  // namespace korva
