// Context help: the help file "KORVA.HLP", the F1 handler and the help page it
// shows. The file holds 14 pages of 20 items, one item per line; only the
// first 18 items of a page are shown.
#pragma once
#include <array>
#include <optional>
#include <string>

namespace korva {

class Program;

inline constexpr const char* kHelpFileName = "KORVA.HLP";
constexpr int kHelpPageItems = 20;
constexpr int kHelpShownLines = 18;

// The data directory the program was installed with: where the help file is
// looked for when the working directory has none.
std::string installed_data_dir();

using HelpLines = std::array<std::string, kHelpPageItems + 1>;

struct HelpState {
  HelpLines help_line{};  // 1..20: the page read last
  // Second place to look for the help file; empty: the working directory only.
  std::string installed_dir = installed_data_dir();
};

// The items first..last of the page that a help topic selects.
struct HelpPage {
  int first = 0;
  int last = 0;
};
// The page of a help topic; none for a topic outside the table, which leaves
// the page read last on show.
std::optional<HelpPage> help_page_for_topic(int topic);

// Where the help file is: the working directory first, the installed data
// directory second; empty when it is in neither.
std::string help_file_path(const Program& p);
// True when the help file can be found.
bool help_file_exists(const Program& p);

// Reads items first..last (last - first = 19) of the help file afresh into
// help_line(1..20). Does nothing when the help file was missing at start-up.
// A file that cannot be read or ends early throws a ProgramError and leaves
// help_line as it was.
void load_help_page(Program& p, int first, int last);
// The items first..last of a help file's text as help_line(1..20); throws a
// ProgramError when the text ends early.
HelpLines help_page_from_text(const std::string& text, int first, int last);
// The " Additional Help " window with help_line(1..18), until a key.
void show_help_page(Program& p);
// The F1 handler: loads the page of the current help topic and shows it. A
// help file that cannot be read is reported in the error window, and the
// interrupted screen then goes on.
void help_key(Program& p);

}  // namespace korva
