#include "screens/case_dialogs.h"

#include <algorithm>
#include <optional>

#include "files/case_file.h"
#include "base/dir_entries.h"
#include "base/file_io.h"
#include "base/text.h"
#include "screens/frames.h"
#include "screens/message_windows.h"
#include "ui/dir_listing.h"
#include "ui/field_editor.h"

namespace korva {

namespace {

constexpr int kListedNames = 28;  // the file list window holds 7 rows of 4
// The name field runs from column 28 to 39, a blank column before the
// dialog's right border.
constexpr std::size_t kNameWidth = 12;

enum class Dialog { save, load };

// A typed name as the dialogs take it: without blanks at either end.
std::string typed_name(const std::string& field) { return trim_blanks(field); }

// Whether a case file's name can be typed into the name field to reach it:
// the name before the extension fits the field, is a name the dialogs take,
// and reads the same once trimmed.
bool can_be_typed(const std::string& file_name) {
  const std::size_t ext = std::string(kCaseExtension).size();
  if (file_name.size() <= ext) return false;
  const std::string name = file_name.substr(0, file_name.size() - ext);
  return name.size() <= kNameWidth && typed_name(name) == name &&
         bad_case_name_reason(name).empty();
}

// The case files of the working directory that the dialogs can reach.
std::vector<std::string> case_file_names(const std::string& dir) {
  return list_files(std::string("*") + kCaseExtension, dir.empty() ? "." : dir, can_be_typed)
      .names;
}

// Opens the dialog window of the store or retrieve dialog.
WindowGuard open_dialog(Ui& ui, Dialog d) {
  auto w = ui.open_window(frames::case_dialog, style::dialog,
                          d == Dialog::save ? " Save Data to File " : "Load Data from File",
                          footer::esc_or_cr);
  ui.print_at(2, 2, d == Dialog::save ? "File Name to be Saved..." : "File Name to be Loaded...");
  return w;
}

// The name entry: the help window and the list of existing case files open
// beside and below the dialog while the name is edited at row 7, column 28.
// Returns the key that ended the entry.
Key name_entry(Ui& ui, Dialog d, const KeySet& exit_keys, const std::vector<std::string>& names,
               std::string& name) {
  auto help = ui.open_window(frames::case_dialog_help, style::dialog_help,
                             d == Dialog::save ? "[ FILE SAVE HELP WINDOW ]"
                                               : " LOAD FILE HELP WINDOW ");
  if (d == Dialog::save) {
    ui.print_at(1, 2, "Enter Name of Data File");
    ui.print_at(3, 2, "Enter any valid file name,");
    ui.print_at(4, 2, "up to 12 alphanumeric");
    ui.print_at(5, 2, "characters.  File will be");
    ui.print_at(6, 2, "given the extension '*.HTR'");
  } else {
    ui.print_at(1, 2, "Enter Name of File to load.");
    ui.print_at(2, 2, "Do NOT include the extension,");
    ui.print_at(3, 2, "KORVA will load file with '*.HTR'");
    ui.print_at(4, 2, "extension.");
  }

  auto list = ui.open_window(frames::file_list, style::file_list, " Available Data Files ");
  int row = 17, col = 4;
  const int shown = std::min(static_cast<int>(names.size()), kListedNames);
  for (int i = 0; i < shown; ++i) {
    // A long name is cut so that it stays in its column and off the border.
    ui.put_text(row, col, names[i].substr(0, std::min(19, 80 - col)), Role::file_list);
    col += 20;
    if (col > 80) col = 4, ++row;
  }

  return edit_text_field(ui, exit_keys, 7, 28, static_cast<int>(kNameWidth), name);
}

// Raises error 64 for a name that cannot be a file in the working directory.
void check_name(const std::string& name) {
  const std::string reason = bad_case_name_reason(name);
  if (!reason.empty()) raise_error(ErrorNumber::bad_file_name, reason);
}

void store(const std::string& dir, const std::string& typed, const CaseRecord& c,
           const CaseResults& r, const GasTable& g) {
  check_name(typed);
  // A file whose name differs only in case is replaced rather than joined
  // by a second one, which the retrieve dialog could not tell apart.
  const std::string file = typed + kCaseExtension;
  const std::string existing = find_file_any_case(dir.empty() ? "." : dir, file);
  write_case_file(join_path(dir, existing.empty() ? file : existing), stored_case(c, r, g));
}

StoredCase fetch(const std::string& dir, const std::string& typed, const GasTable& g) {
  check_name(typed);
  const std::string file = typed + kCaseExtension;
  const std::string found = find_file_any_case(dir.empty() ? "." : dir, file);
  if (found.empty()) raise_error(ErrorNumber::file_not_found, file + " was not found");
  StoredCase stored = read_case_file(join_path(dir, found), found);
  const std::string fault = stored_gases_fault(stored, g);
  if (!fault.empty()) raise_error(ErrorNumber::bad_file_data, found + ": " + fault);
  return stored;
}

}  // namespace

void save_case(Ui& ui, const CaseRecord& c, const CaseResults& r, const GasTable& g,
               const std::string& dir) {
  auto help = ui.push_help(HelpTopic::store_dialog, ErrorHelp::outer);
  const std::vector<std::string> names = case_file_names(dir);
  auto dialog = open_dialog(ui, Dialog::save);
  std::string name;
  for (;;) {
    const Key key = name_entry(ui, Dialog::save, KeySet{Key::esc, Key::enter}, names, name);
    name = typed_name(name);
    // Esc with a name stores too; Esc with none leaves without storing, and
    // Enter with none stores under the default name.
    if (name.empty() && key == Key::esc) return;
    try {
      store(dir, name.empty() ? kDefaultCaseName : name, c, r, g);
      return;
    } catch (const ProgramError& e) {
      // A bad name goes back to the entry with the name kept; other
      // failures leave the dialog, the case still in memory.
      if (e.number() != ErrorNumber::bad_file_name) throw;
      program_error_window(ui, e);
    }
  }
}

namespace {

// The retrieve dialog, with its help page: the case file read and checked,
// or none when the name is left empty.
std::optional<StoredCase> retrieve_dialog(Ui& ui, const std::string& dir, const GasTable& g) {
  auto help = ui.push_help(HelpTopic::retrieve_dialog, ErrorHelp::outer);
  const std::vector<std::string> names = case_file_names(dir);
  auto dialog = open_dialog(ui, Dialog::load);
  std::string name;
  for (;;) {
    name_entry(ui, Dialog::load, screen_exit_keys(), names, name);
    name = typed_name(name);
    if (name.empty()) return std::nullopt;
    try {
      return fetch(dir, name, g);
    } catch (const ProgramError& e) {
      if (e.number() != ErrorNumber::file_not_found && e.number() != ErrorNumber::bad_file_name) throw;
      program_error_window(ui, e);
    }
  }
}

}  // namespace

void load_case(Ui& ui, CaseRecord& c, CaseResults& r, const GasTable& g, const std::string& dir) {
  // The whole file is read and checked before the case changes.
  const std::optional<StoredCase> stored = retrieve_dialog(ui, dir, g);
  if (!stored) return;
  const int gas_count = g.gas_count;
  load_stored_case(*stored, c, r, gas_count);
  if (stored->gas_count != gas_count)
    message_window(ui, " GAS COUNT ",
                   {"Case stored with " + std::to_string(stored->gas_count) + " gases;",
                    "database holds " + std::to_string(gas_count)});
}

}  // namespace korva
