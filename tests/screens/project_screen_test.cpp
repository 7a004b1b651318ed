#include <gtest/gtest.h>

#include "../screen_snapshot.h"
#include "screens/input_screens.h"

namespace korva {
namespace {

using namespace korva::testing;

std::tm day(int year, int month, int mday) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = mday;
  return t;
}

TEST(ProjectScreen, EmptyDateIsFilledFromTheClockEachTime) {
  TestProgram t;
  ShotRecorder rec(t);
  // Up to the date field, clear its ten characters, leave.
  t.console.push(up());
  for (int i = 0; i < 10; ++i) t.console.push(kBackspaceKey);
  t.console.push(kEscKey);
  project_info_screen(t.p.ui, t.p.case_data, day(2024, 3, 7));
  EXPECT_EQ(rec.shots[0].text(11, 3, 26), "Date            03-07-2024");
  EXPECT_EQ(t.p.case_data.case_date, "");
  EXPECT_EQ(t.p.ui.help_topic(), HelpTopic::unlisted);
  EXPECT_EQ(t.p.ui.window_count(), 0);

  t.console.push(kEscKey);
  project_info_screen(t.p.ui, t.p.case_data, day(1999, 12, 31));
  EXPECT_EQ(t.p.case_data.case_date, "12-31-1999");

  // A date the user typed is kept as it is.
  t.p.case_data.case_date = "1/2/3";
  t.console.push(kEscKey);
  project_info_screen(t.p.ui, t.p.case_data, day(2024, 3, 7));
  EXPECT_EQ(t.p.case_data.case_date, "1/2/3");
}

TEST(ProjectScreen, MovesBetweenTheSixFieldsAndWrapsAround) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    std::string CaseRecord::*typed_into;
  } cases[] = {
      {"down from company", {down()}, &CaseRecord::engineer},
      {"enter to fuel title", {kEnterKey, kEnterKey, kEnterKey, kEnterKey}, &CaseRecord::fuel_title},
      {"up from company to date", {up()}, &CaseRecord::case_date},
      {"enter from date to company", {up(), kEnterKey}, &CaseRecord::company},
  };
  for (const auto& c : cases) {
    TestProgram t;
    t.p.case_data.case_date = "D";
    t.console.push_keys(c.keys);
    t.console.push_keys({'Z', kEscKey});
    project_info_screen(t.p.ui, t.p.case_data, day(2024, 1, 1));
    const std::string expected = c.typed_into == &CaseRecord::case_date ? "DZ" : "Z";
    EXPECT_EQ(t.p.case_data.*c.typed_into, expected) << c.name;
  }
}

TEST(ProjectScreen, LabelsValuesAndTheHelpNoteBesideTheField) {
  TestProgram t;
  t.p.case_data.company = "ACME REFINING";
  ShotRecorder rec(t);
  t.console.push_keys({down(), down(), kEscKey});
  project_info_screen(t.p.ui, t.p.case_data, day(2024, 1, 1));
  // Second call: to the date and back; a 26th character cannot be typed into
  // the company field.
  t.console.push_keys({up(), down()});
  t.console.type(std::string(20, 'x'));
  t.console.push(kEscKey);
  project_info_screen(t.p.ui, t.p.case_data, day(2024, 1, 1));

  const Shot& first = rec.shots[0];
  EXPECT_NE(first.text(5, 1, 50).find(" PROJECT INFORMATION "), std::string::npos);
  EXPECT_EQ(first.attr(5, 16), color_attr(15, 1));
  EXPECT_NE(first.text(15, 1, 50).find(" Press [ESC] to Continue "), std::string::npos);
  EXPECT_EQ(first.attr(15, 14), color_attr(31, 1));
  EXPECT_NE(first.text(5, 51, 30).find(" Help Window "), std::string::npos);
  EXPECT_EQ(first.text(7, 3, 16), "Engineer        ");
  EXPECT_EQ(first.text(10, 3, 16), "Fuel Title      ");
  // The company field is edited in reverse; the others stand in 7/1.
  EXPECT_EQ(first.text(6, 19, 25), "ACME REFINING            ");
  EXPECT_EQ(first.attr(6, 19), color_attr(1, 7));
  EXPECT_EQ(first.attr(7, 19), color_attr(7, 1));
  EXPECT_EQ(first.text(6, 53, 24), "None of this information");
  EXPECT_EQ(first.text(7, 53, 12), "is required.");
  // On field 3 the note stands on help rows 3 and 4.
  EXPECT_EQ(rec.shots[2].text(8, 53, 24), "None of this information");
  EXPECT_EQ(rec.shots[2].text(6, 53, 24), std::string(24, ' '));

  // Second call: the date help, and the company field full at 25 characters.
  EXPECT_EQ(rec.shots[4].text(7, 53, 26), "Enter a Date in one of the");
  EXPECT_EQ(rec.shots[4].text(14, 53, 23), "Default = Computer Date");
  EXPECT_EQ(t.p.case_data.company, "ACME REFINING" + std::string(12, 'x'));
  EXPECT_EQ(t.console.beeps(), 8);
}

// Control characters typed into a text never reach the case (and so never
// the report header of KORVA.PRN): Ctrl-L, Ctrl-A, Ctrl-Z, Ctrl-G and Tab.
TEST(ProjectScreen, TextsTakePrintableCharactersOnly) {
  TestProgram t;
  ShotRecorder rec(t);
  t.console.type("AC\x0c" "M\x01" "E\x1a" " \x07" "C\t" "O");
  t.console.push(kEscKey);
  project_info_screen(t.p.ui, t.p.case_data, day(2024, 3, 7));
  EXPECT_EQ(t.p.case_data.company, "ACME CO");
  EXPECT_EQ(rec.last().text(6, 19, 8), "ACME CO ");
  EXPECT_EQ(t.console.beeps(), 0);
}

}  // namespace
}  // namespace korva

