/*
 * Tests the help-topic stack kept by Ui. push_help returns a scope that puts its topic in force;
 * when the scope ends, the topic below comes back. leave_help changes the topic in force until the
 * enclosing scope ends. When an exception unwinds scopes, take_help_at_error reports the topic of
 * the innermost ended scope marked ErrorHelp::own, passing over those marked outer. It gives that
 * topic once, and after that the topic currently in force.
 */
#include "ui/help_stack.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/scripted_console.h"
#include "ui/ui.h"

namespace korva {
namespace {

TEST(HelpStack, ScopesPutTheirTopicInForceAndGiveTheOneBelowBack) {
  ScriptedConsole console;
  Ui ui(console);
  EXPECT_EQ(ui.help_topic(), HelpTopic::none);
  {
    auto menu = ui.push_help(HelpTopic::main_menu);
    {
      auto screen = ui.push_help(HelpTopic::fuel_gas);
      EXPECT_EQ(ui.help_topic(), HelpTopic::fuel_gas);
    }
    EXPECT_EQ(ui.help_topic(), HelpTopic::main_menu);
    {
      auto item = ui.push_help(HelpTopic::main_menu);
      // A screen whose page stays after it: in force until the item ends.
      ui.leave_help(HelpTopic::unlisted);
      EXPECT_EQ(ui.help_topic(), HelpTopic::unlisted);
      {
        auto dialog = ui.push_help(HelpTopic::store_dialog);
        EXPECT_EQ(ui.help_topic(), HelpTopic::store_dialog);
      }
      EXPECT_EQ(ui.help_topic(), HelpTopic::unlisted);
    }
    EXPECT_EQ(ui.help_topic(), HelpTopic::main_menu);
  }
  EXPECT_EQ(ui.help_topic(), HelpTopic::none);
}

// An error that ends scopes is reported with the topic in force inside the
// innermost scope of its own page it ended; a dialog that gives its failures
// to the screen around it is passed over.
TEST(HelpStack, TheTopicWhereAnErrorAroseOutlivesTheScopesItEnded) {
  const struct {
    const char* name;
    ErrorHelp screen, dialog;
    bool leave_in_screen;
    HelpTopic want;
  } cases[] = {
      {"the dialog's own page", ErrorHelp::own, ErrorHelp::own, false, HelpTopic::store_dialog},
      {"the dialog gives it to the screen", ErrorHelp::own, ErrorHelp::outer, false,
       HelpTopic::results_menu},
      {"a topic left in force in the screen", ErrorHelp::own, ErrorHelp::outer, true,
       HelpTopic::unlisted},
      {"both pass it on: the topic in force at the catch", ErrorHelp::outer, ErrorHelp::outer,
       false, HelpTopic::main_menu},
  };
  // Trace of the second case: the dialog is outer and is passed over, so the screen's own
  // results_menu is reported. In the third case, unlisted was left in force in the screen and wins
  // over results_menu.
  for (const auto& c : cases) {
    ScriptedConsole console;
    Ui ui(console);
    auto menu = ui.push_help(HelpTopic::main_menu);
    try {
      auto screen = ui.push_help(HelpTopic::results_menu, c.screen);
      if (c.leave_in_screen) ui.leave_help(HelpTopic::unlisted);
      auto dialog = ui.push_help(HelpTopic::store_dialog, c.dialog);
      throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
      EXPECT_EQ(ui.help_topic(), HelpTopic::main_menu) << c.name;
      EXPECT_EQ(ui.take_help_at_error(), c.want) << c.name;
      // Taken once.
      EXPECT_EQ(ui.take_help_at_error(), HelpTopic::main_menu) << c.name;
    }
  }
}

// Because a new scope is pushed after the catch, the recorded fuel_gas is dropped, and
// take_help_at_error falls back to main_menu.
TEST(HelpStack, AnErrorHandledWhereItAroseIsForgottenByTheNextScope) {
  ScriptedConsole console;
  Ui ui(console);
  auto menu = ui.push_help(HelpTopic::main_menu);
  try {
    auto screen = ui.push_help(HelpTopic::fuel_gas);
    throw std::runtime_error("handled inside");
  } catch (const std::runtime_error&) {
  }
  {
    auto next = ui.push_help(HelpTopic::comb_air);
    EXPECT_EQ(ui.help_topic(), HelpTopic::comb_air);
  }
  EXPECT_EQ(ui.take_help_at_error(), HelpTopic::main_menu);
}

}  // namespace
}  // namespace korva
