#include "casefile/case_dialogs.h"

#include <algorithm>

#include "casefile/case_file.h"
#include "shell/program.h"
#include "ui/dir_listing.h"
#include "ui/field_editor.h"
#include "ui/keys.h"

namespace korva {

namespace {

constexpr int kListedNames = 28;  // the file list window holds 7 rows of 4

enum class Dialog { save, load };

// The case files of the working directory.
std::vector<std::string> case_file_names(const Program& p) {
  return list_files(std::string("*") + kCaseExtension, p.path(".")).names;
}

// Opens the dialog window of the store or retrieve dialog.
WindowGuard open_dialog(Program& p, Dialog d) {
  auto w = p.ui.open_window(5, 1, 11, 40, color_attr(15, 1), color_attr(14, 2), 4, 0, 0, 0);
  p.ui.border_title(2, color_attr(15, 4),
                    d == Dialog::save ? " Save Data to File " : "Load Data from File");
  p.ui.border_title(5, color_attr(15, 4), " Press [ESC] or [CR] to Continue ");
  p.ui.print_at(2, 2, d == Dialog::save ? "File Name to be Saved..." : "File Name to be Loaded...");
  return w;
}

// The name entry: the help window and the list of existing case files open
// beside and below the dialog while the name is edited at row 7, column 28.
void name_entry(Program& p, Dialog d, const std::string& exit_keys,
                const std::vector<std::string>& names, std::string& name) {
  std::string key;
  while (key.empty() || exit_keys.find(key[0]) == std::string::npos) {
    auto help = p.ui.open_window(5, 41, 11, 40, color_attr(15, 1), color_attr(14, 1), 4, 0, 0, 0);
    if (d == Dialog::save) {
      p.ui.border_title(2, color_attr(14, 1), "[ FILE SAVE HELP WINDOW ]");
      p.ui.print_at(1, 2, "Enter Name of Data File");
      p.ui.print_at(3, 2, "Enter any valid file name,");
      p.ui.print_at(4, 2, "up to 8 alphanumeric");
      p.ui.print_at(5, 2, "characters.  File will be");
      p.ui.print_at(6, 2, "given the extension '*.HTR'");
    } else {
      p.ui.border_title(2, color_attr(14, 1), " LOAD FILE HELP WINDOW ");
      p.ui.print_at(1, 2, "Enter Name of File to load.");
      p.ui.print_at(2, 2, "Do NOT include the extension,");
      p.ui.print_at(3, 2, "KORVA will load file with '*.HTR'");
      p.ui.print_at(4, 2, "extension.");
    }

    auto list = p.ui.open_window(16, 1, 9, 80, color_attr(7, 1), color_attr(7, 1), 2, 0, 0, 0);
    p.ui.border_title(2, color_attr(15, 1), " Available Data Files ");
    int row = 17, col = 4;
    const int shown = std::min(static_cast<int>(names.size()), kListedNames);
    for (int i = 0; i < shown; ++i) {
      // A long name is cut so that it stays in its column and off the border.
      p.ui.put_text(row, col, names[i].substr(0, std::min(19, 80 - col)), color_attr(7, 1));
      col += 20;
      if (col > 80) col = 4, ++row;
    }

    key.clear();
    edit_text_field(p.ui, exit_keys, 8, 28, 7, "#", name, key);
  }
}

// Raises error 64 for a name that cannot be a file in the working directory.
void check_name(const std::string& name) {
  const std::string reason = bad_case_name_reason(name);
  if (!reason.empty()) KORVA_ERROR(err_bad_file_name, reason);
}

void store(Program& p, const std::string& typed) {
  check_name(typed);
  // A file whose name differs only in case is replaced rather than joined
  // by a second one, which the retrieve dialog could not tell apart.
  const std::string file = typed + kCaseExtension;
  const std::string existing = find_file_any_case(p.path("."), file);
  write_case_file(p.path(existing.empty() ? file : existing), p.case_data, p.gases.gas_count);
}

StoredCase fetch(Program& p, const std::string& typed) {
  check_name(typed);
  const std::string file = typed + kCaseExtension;
  const std::string found = find_file_any_case(p.path("."), file);
  if (found.empty()) KORVA_ERROR(err_file_not_found, file + " was not found");
  return read_case_file(p.path(found), found);
}

}  // namespace

void save_case(Program& p) {
  const std::vector<std::string> names = case_file_names(p);
  auto dialog = open_dialog(p, Dialog::save);
  const std::string exit_keys{kEsc, kEnter};
  std::string name;
  for (;;) {
    name_entry(p, Dialog::save, exit_keys, names, name);
    try {
      // Esc stores too; an empty name stores under the default name.
      store(p, name.empty() ? kDefaultCaseName : name);
      return;
    } catch (const ProgramError& e) {
      // A bad name goes back to the entry with the name kept; other
      // failures leave the dialog, the case still in memory.
      if (e.number() != err_bad_file_name) throw;
      program_error_window(p, e);
    }
  }
}

void load_case(Program& p) {
  const std::vector<std::string> names = case_file_names(p);
  auto dialog = open_dialog(p, Dialog::load);
  const std::string exit_keys{scan::up, scan::down, kEnter, kEsc};
  std::string name;
  StoredCase stored;
  for (;;) {
    name_entry(p, Dialog::load, exit_keys, names, name);
    if (name.empty()) return;
    try {
      // The whole file is read and checked before the case changes.
      stored = fetch(p, name);
      break;
    } catch (const ProgramError& e) {
      if (e.number() != err_file_not_found && e.number() != err_bad_file_name) throw;
      program_error_window(p, e);
    }
  }
  apply_stored_case(stored, p.case_data, p.gases.gas_count);
  dialog.close();
  if (stored.gas_count != p.gases.gas_count)
    message_window(p, " GAS COUNT ",
                   {"Case stored with " + std::to_string(stored.gas_count) + " gases;",
                    "database holds " + std::to_string(p.gases.gas_count)});
}

}  // namespace korva
