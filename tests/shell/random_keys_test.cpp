// 10,000 random keystrokes on the whole program: no crash, no hang, no
// unforeseen error, and the window stack back to the banner alone each time
// the main menu is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <set>

#include "../test_support.h"
#include "shell/program.h"
#include "ui/key.h"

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

// The screen as text, box characters and other non-ASCII shown as '#'.
std::string screen_text(const Grid& grid) {
  std::string text;
  for (const auto& row : grid) {
    for (const Cell& c : row) text += c.ch >= 32 && c.ch < 127 ? static_cast<char>(c.ch) : '#';
    text += '\n';
  }
  return text;
}

// Keys from a seeded generator; after the budget, Esc (Enter for the quit
// question, an erased name for the retrieve dialog) until the program is
// back at the main menu.
class RandomConsole : public Console {
 public:
  RandomConsole(unsigned seed, int budget) : random_(seed), budget_(budget) {}

  void present(const Grid& grid, int, int) override {
    grid_ = grid;
    for (const char* text : kMilestones)
      if (grid_shows(grid, text)) reached_.insert(text);
  }
  Key read_key() override {
    // An exception other than a program error is shown as error 51.
    if (grid_shows(grid_, "An Error of Type  51"))
      ADD_FAILURE() << "unforeseen failure after key " << sent_ << ":\n" << screen_text(grid_);
    const bool quit_question = grid_shows(grid_, "Enter 'X' to EXIT program");
    if (sent_ < budget_) {
      ++sent_;
      // The retrieve dialog keeps asking until its name is erased, and the
      // heater screen until its figures make a case: without more Backspace
      // there the walk would spend most of its keys in them.
      const bool erasing =
          (grid_shows(grid_, "File Name to be Loaded") || grid_shows(grid_, "FIRED HEATER DATA") ||
           grid_shows(grid_, "COMBUSTION GAS (AIR) DATA")) &&
          !grid_shows(grid_, "Press Any Key");
      Key key = erasing && std::uniform_int_distribution<int>(0, 1)(random_) == 0
                    ? Key::backspace
                    : random_key();
      // The quit question is answered with anything but x.
      if (quit_question && (key == Key('x') || key == Key('X'))) key = 'y';
      return key;
    }
    // Unwinding: a program that does not get back to the main menu within
    // this many keys is stuck.
    if (++drain_ == 1000) stuck_screen_ = screen_text(grid_);
    if (drain_ > 1000 && drain_ < 1100 && grid_shows(grid_, "Press Any Key")) fprintf(stderr, "%s\n", screen_text(grid_).c_str());
    if (drain_ > 2000)
      throw std::runtime_error("Esc does not lead back to the main menu from:\n" + stuck_screen_);
    if (quit_question) return Key::enter;
    // The retrieve dialog is left only with an empty name: erase it, then Enter.
    if (grid_shows(grid_, "File Name to be Loaded") && !grid_shows(grid_, "Press Any Key")) {
      planned_.clear();
      escapes_ = 0;
      if (++erased_ <= 20) return Key::backspace;
      erased_ = 0;
      return Key::enter;
    }
    erased_ = 0;
    if (planned_.empty()) {
      if (++escapes_ <= 16) return Key::esc;
      escapes_ = 0;
      if (grid_shows(grid_, "FIRED HEATER DATA") || grid_shows(grid_, "COMBUSTION GAS (AIR) DATA")) {
        // The heater screen keeps a case it cannot compute and goes back to
        // the field to mend: erase it (its default comes in), or give it a
        // large figure or a small one in turn (a stack close to the air
        // leaves heat for any fuel).
        planned_.assign(20, Key::backspace);
        static const char* const kMends[] = {"", "99999", "100"};
        for (const char* ch = kMends[++mends_ % 3]; *ch; ++ch) planned_.push_back(*ch);
      } else {
        // A question typed into a line (normalise or edit, say) wants an
        // answer: erase the line and answer N.
        planned_.assign(20, Key::backspace);
        planned_.push_back('N');
        planned_.push_back(Key::enter);
      }
    }
    const Key key = planned_.front();
    planned_.erase(planned_.begin());
    return key;
  }
  void beep() override {}
  void pause_ms(int) override {}
  bool has_colour() const override { return true; }

  // Screens the walk must reach to be worth its keys.
  static constexpr const char* kMilestones[] = {
      "File Name to be Saved",     "File Name to be Loaded", "HAS BEEN SET TO TOP OF PAGE",
      "Enter 'X' to EXIT program", "Additional Help",        "INPUT NEW GAS TITLES",
      "PROGRAM ERROR WINDOW"};
  const std::set<std::string>& reached() const { return reached_; }

  bool budget_spent() const { return sent_ >= budget_; }
  void end_of_turn() {
    drain_ = erased_ = escapes_ = 0;
    planned_.clear();
  }

 private:
  Key random_key() {
    static const Key kSpecial[] = {Key::up,   Key::down,  Key::home,    Key::end,
                                   Key::left, Key::right, Key::page_up, Key::page_down,
                                   Key::del,  Key::insert};
    // Everything but path separators and drive colons, so that a typed case
    // name never reaches outside the working directory.
    static const std::string kTyped =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
        "0123456789.-+eE ,\"'*?<>|;=_()[]{}!@#$%^&~`";
    const int pick = std::uniform_int_distribution<int>(0, 99)(random_);
    if (pick < 15) return Key::enter;
    if (pick < 19) return Key::esc;
    if (pick < 23) return Key::backspace;
    if (pick < 33)
      return Key::function(std::uniform_int_distribution<int>(1, 10)(random_));
    if (pick < 55)
      return kSpecial[std::uniform_int_distribution<std::size_t>(0, std::size(kSpecial) - 1)(random_)];
    return kTyped[std::uniform_int_distribution<std::size_t>(0, kTyped.size() - 1)(random_)];
  }

  std::mt19937 random_;
  int budget_;
  int sent_ = 0;
  int drain_ = 0;
  int erased_ = 0;
  int escapes_ = 0;
  int mends_ = 0;
  std::vector<Key> planned_;
  std::string stuck_screen_;
  std::set<std::string> reached_;
  Grid grid_{};
};

// Two walks of 10000 keys from different seeds, so that together they reach
// every milestone whatever small change moves one walk's path.
TEST(RandomKeys, TenThousandKeysLeaveTheProgramAtTheMainMenu) {
  TempDir dir;
  std::filesystem::copy_file(std::string(KORVA_DATA_DIR) + "/KORVA.HLP", dir.path + "/KORVA.HLP");
  std::set<std::string> reached;
  int runs = 0, turns = 0;
  for (const unsigned seed : {3u, 7u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomConsole console(seed, 10000);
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
    reached.insert(console.reached().begin(), console.reached().end());
  }
  // The walks went through the dialogs, the quit item and many menu turns.
  for (const char* text : RandomConsole::kMilestones)
    EXPECT_EQ(reached.count(text), 1u) << "never reached: " << text;
  EXPECT_GT(runs, 2);
  EXPECT_GT(turns, 10);
}

}  // namespace
}  // namespace korva
