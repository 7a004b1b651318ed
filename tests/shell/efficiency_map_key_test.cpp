// F5 while the heater result window waits: the efficiency map over it, and
// back to the same window when the map closes.
#include <gtest/gtest.h>

#include "../screen_snapshot.h"
#include "../test_support.h"
#include "shell/menus.h"

namespace korva {
namespace {

using namespace korva::testing;

bool titled(const Shot& s, const std::string& title) {
  return s.text(5, 1, kScreenCols).find(title) != std::string::npos;
}

TEST(EfficiencyMapKey, OpensOverTheHeaterWindowWhichCarriesOn) {
  for (const bool from_results_menu : {false, true}) {
    TestProgram t;
    t.p.ui.set_label_line(true);
    init_menus(t.p);
    ShotRecorder rec(t);
    // A mode-1 heater analysis of the default gas, every input screen left
    // with Esc; then, in the second turn, the results menu's heater window.
    t.console.push_keys({'f', 'h', 'g', kEscKey, kEscKey, kEscKey, 'k', 'k', 'k'});
    if (from_results_menu) t.console.push_keys({'k', 'v', 'h'});
    t.console.push_keys({fkey(5), 'x', 'k', kEscKey});
    if (from_results_menu) t.console.push(kEscKey);
    main_menu(t.p);
    ASSERT_EQ(t.console.pending(), 0u);
    EXPECT_EQ(t.p.ui.window_count(), 0);

    // The heater window with its label, the map, the same window again, the menu.
    std::size_t map = 0;
    for (std::size_t i = 0; i < rec.shots.size(); ++i)
      if (titled(rec.shots[i], " EFFICIENCY MAP ")) map = i;
    ASSERT_GT(map, 0u);
    const Shot& before = rec.shots[map - 1];
    const Shot& after = rec.shots[map + 1];
    EXPECT_TRUE(titled(before, " FIRED HEATER ANALYSIS "));
    EXPECT_EQ(before.text(25, 33, 7), "5  MAP ");
    EXPECT_EQ(rec.shots[map].text(25, 33, 7), "5  MAP ");
    EXPECT_TRUE(before.grid == after.grid) << "the heater window is back as it was";
    EXPECT_FALSE(titled(rec.last(), " FIRED HEATER ANALYSIS "));
    EXPECT_EQ(rec.last().text(25, 33, 7), "5      ") << "F5 is let go with the window";
  }
}

// F5 elsewhere does nothing: the fuel window takes it as its key.
TEST(EfficiencyMapKey, OnlyWhileTheHeaterWindowWaits) {
  TestProgram t;
  init_menus(t.p);
  ShotRecorder rec(t);
  t.console.push_keys({'f', 'h', 'g', kEscKey, kEscKey, kEscKey, fkey(5), 'k', 'k', 'k', kEscKey});
  main_menu(t.p);
  ASSERT_EQ(t.console.pending(), 0u);
  EXPECT_FALSE(rec.showed(" EFFICIENCY MAP "));
}

}  // namespace
}  // namespace korva
