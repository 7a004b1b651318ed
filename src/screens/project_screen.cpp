/*
 * The project information screen binds its six text fields straight to the case record. It runs
 * under the project help topic. The overload without a date reads the local date from the system
 * clock and hands it to the other overload.
 */
#include "model/defaults.h"
#include "screens/entry_screen.h"
#include "screens/frames.h"
#include "screens/input_screens.h"

namespace korva {

namespace {

// The note moves down beside its field.
Texts not_required_help(int field) {
  // Field 1 puts its note on help rows 1 and 2, and field 5 puts it on rows 5 and 6.
  return {{field, 2, "None of this information"}, {field + 1, 2, "is required."}};
}

const Texts kDateHelp = {{2, 2, "Enter a Date in one of the"},
                         {3, 2, "following formats:"},
                         {4, 2, "  MM-DD-YY"},
                         {5, 2, "  MM/DD/YY"},
                         {6, 2, "  MM-DD-YYYY"},
                         {7, 2, "  MM/DD/YYYY"},
                         {9, 2, "Default = Computer Date"}};

EntryScreen project_entry(CaseRecord& c) {
  EntryScreen s;
  s.data = {frames::project_data, " PROJECT INFORMATION ", {}, style::data_entry, footer::esc};
  s.help = EntryWindow{frames::project_help, " Help Window "};
  // Each label is 16 characters, so its value stands right after it.
  s.fields = {
      // value, screen row, column, width, shown as, label, help
      {&c.company, 6, 19, kTitleWidth, "", {1, 2, "Company         "}, not_required_help(1)},
      {&c.engineer, 7, 19, kTitleWidth, "", {2, 2, "Engineer        "}, not_required_help(2)},
      {&c.project_title, 8, 19, kTitleWidth, "", {3, 2, "Project Title   "}, not_required_help(3)},
      {&c.heater_title, 9, 19, kTitleWidth, "", {4, 2, "Heater Title    "}, not_required_help(4)},
      {&c.fuel_title, 10, 19, kTitleWidth, "", {5, 2, "Fuel Title      "}, not_required_help(5)},
      {&c.case_date, 11, 19, kDateWidth, "", {6, 2, "Date            "}, kDateHelp},
  };
  return s;
}

}  // namespace

void project_info_screen(Ui& ui, CaseRecord& c) {
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  // localtime_r breaks the clock time into local calendar fields without using shared static
  // storage.
  localtime_r(&now, &today);
  project_info_screen(ui, c, today);
}

void project_info_screen(Ui& ui, CaseRecord& c, const std::tm& today) {
  {
    auto help = ui.push_help(HelpTopic::project);
    // The date default goes in before project_entry binds the fields, so the date field opens
    // showing it. The user can then change it.
    apply_case_date_default(c, today);
    run_entry_screen(ui, project_entry(c));
  }
  // This runs after the inner scope has closed the project topic's guard. The unlisted topic
  // therefore takes its place and stays in force after return.
  ui.leave_help(HelpTopic::unlisted);
}

}  // namespace korva
