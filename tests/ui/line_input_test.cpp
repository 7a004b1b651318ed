#include "ui/line_input.h"

#include <gtest/gtest.h>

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
