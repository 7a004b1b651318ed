#include "ui/line_input.h"

#include <gtest/gtest.h>

#include <functional>

#include "ui/scripted_console.h"

namespace korva {
namespace {

TEST(InputAnswer, ParsesLikeALineInput) {
  struct {
    const char* line;
    const char* answer;
  } cases[] = {{"x", "x"}, {"   X", "X"}, {"x,more", "x"}, {"xx", "xx"},        {"x y", "x y"},
               {"", ""},   {"\t x", "x"}, {"\"x\"", "x"},  {"\"a,b\",c", "a,b"}};
  for (auto c : cases) EXPECT_EQ(input_answer(c.line), c.answer) << c.line;
}

TEST(ReadLine, EchoesAndEditsAtTheCursor) {
  ScriptedConsole console;
  Ui ui(console);
  ui.locate(10, 5);
  console.type("ab");
  console.push(Key::backspace);
  console.type("c\r");
  EXPECT_EQ(ui.read_line(), "ac");
  EXPECT_EQ(ui.text_at(10, 5, 5), "? ac ");
}

// An answer takes printable characters, Backspace and Enter only: Tab,
// control characters, cursor and function keys are dropped unseen, and so is
// Alt+letter (Esc with the letter arriving at once). An Esc pressed on its
// own leaves the next key alone.
TEST(ReadLine, TakesOnlyTheKeysOfATypedAnswer) {
  const struct {
    const char* what;
    std::function<void(ScriptedConsole&)> keys;
    const char* line;
  } cases[] = {
      {"Tab", [](ScriptedConsole& c) { c.type("\tx\t"); }, "x"},
      {"control characters", [](ScriptedConsole& c) { c.type("\x01x\x1a\x7f"); }, "x"},
      {"cursor and Delete keys", [](ScriptedConsole& c) { c.push_keys({Key::left, Key::del, 'x'}); },
       "x"},
      {"Alt+x", [](ScriptedConsole& c) { c.push_alt('x'); }, ""},
      {"Alt+x between letters", [](ScriptedConsole& c) { c.type("a"); c.push_alt('x'); c.type("b"); },
       "ab"},
      {"Alt+Enter", [](ScriptedConsole& c) { c.push_alt('\r'); c.type("y"); }, "y"},
      {"Esc, then x on its own", [](ScriptedConsole& c) { c.push_keys({Key::esc, 'x'}); }, "x"},
      {"code page 437 letters", [](ScriptedConsole& c) { c.type("\x82t\x82"); }, "\x82t\x82"},
  };
  for (const auto& c : cases) {
    ScriptedConsole console;
    Ui ui(console);
    ui.locate(10, 5);
    c.keys(console);
    console.push(Key::enter);
    EXPECT_EQ(ui.read_line(), c.line) << c.what;
    EXPECT_EQ(ui.text_at(10, 5, 6), "? " + (c.line + std::string(4, ' ')).substr(0, 4)) << c.what;
    EXPECT_EQ(console.pending(), 0u) << c.what;
  }
}

TEST(ReadAnswer, EchoStaysInsideTheWindow) {
  ScriptedConsole console;
  Ui ui(console);
  auto w = ui.open_window({18, 15, 4, 50}, style::banner);
  // Column 40 of a 50-wide window: "? " and seven characters reach the border.
  console.type("abcdefghijk\r");
  EXPECT_EQ(read_answer(ui, 2, 40), "abcdefg");
  EXPECT_EQ(ui.text_at(20, 55, 9), "? abcdefg");
  EXPECT_EQ(ui.cell(20, 64).ch, 179);
}

}  // namespace
}  // namespace korva
