#include <array>

#include "model/defaults.h"
#include "screens/entry_screen.h"
#include "screens/input_screens.h"
#include "ui/field_editor.h"

namespace korva {

namespace {

struct ProjectField {
  const char* label;
  std::string CaseRecord::*value;
  int width;
};

const std::array<ProjectField, 6> kFields = {{
    {"Company         ", &CaseRecord::company, kTitleWidth},
    {"Engineer        ", &CaseRecord::engineer, kTitleWidth},
    {"Project Title   ", &CaseRecord::project_title, kTitleWidth},
    {"Heater Title    ", &CaseRecord::heater_title, kTitleWidth},
    {"Fuel Title      ", &CaseRecord::fuel_title, kTitleWidth},
    {"Date            ", &CaseRecord::case_date, kDateWidth},
}};

void show_project_help(Ui& ui, int field) {
  ui.clear_window();
  if (field < 6) {
    // The note moves down beside its field.
    ui.print_at(field, 2, "None of this information");
    ui.print_at(field + 1, 2, "is required.");
    return;
  }
  ui.print_at(2, 2, "Enter a Date in one of the");
  ui.print_at(3, 2, "following formats:");
  ui.print_at(4, 2, "  MM-DD-YY");
  ui.print_at(5, 2, "  MM/DD/YY");
  ui.print_at(6, 2, "  MM-DD-YYYY");
  ui.print_at(7, 2, "  MM/DD/YYYY");
  ui.print_at(9, 2, "Default = Computer Date");
}

}  // namespace

void project_info_screen(Ui& ui, HelpTopic& topic, CaseRecord& c) {
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  project_info_screen(ui, topic, c, today);
}

void project_info_screen(Ui& ui, HelpTopic& topic, CaseRecord& c, const std::tm& today) {
  topic = HelpTopic::project;
  apply_case_date_default(c, today);

  auto data = ui.open_window(5, 1, 11, 50, color_attr(7, 1), color_attr(7, 2), 2, color_attr(8, 0),
                             0, 0);
  ui.border_title(2, color_attr(15, 1), " PROJECT INFORMATION ");
  ui.border_title(5, color_attr(31, 1), " Press [ESC] to Continue ");
  for (int i = 0; i < 6; ++i) ui.print_at(i + 1, 2, kFields[i].label + c.*kFields[i].value);

  auto help = ui.open_window(5, 51, 11, 30, color_attr(7, 1), color_attr(7, 2), 2,
                             color_attr(8, 0), 0, 0);
  ui.border_title(2, color_attr(15, 1), " Help Window ");

  FieldLoop loop;
  run_field_loop(loop, 6, [&](int n, std::string& key) {
    show_project_help(ui, n);
    const ProjectField& f = kFields[n - 1];
    edit_text_field(ui, screen_exit_keys(), f.width, 19, n + 5, "#", c.*f.value, key, 0);
  });

  help.close();
  data.close();
  topic = HelpTopic::unlisted;
}

}  // namespace korva
