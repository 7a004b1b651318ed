// The help file "KORVA.HLP": pages of 20 items, one item per line, a page
// for each help topic.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "model/help_topic.h"

namespace korva {

inline constexpr const char* kHelpFileName = "KORVA.HLP";
constexpr int kHelpPageItems = 20;
constexpr int kHelpShownLines = 18;

// The data directory beside the running program: where the help file is
// looked for when the working directory has none, and where the reference
// data files are. Empty when there is none holding the file `holding`.
std::string installed_data_dir(const std::string& holding = kHelpFileName);
// The data directory beside the program file exe_path: "data" in its own
// directory (a build tree) or "../share/korva" from there (an installed
// copy), whichever holds the file `holding`; empty when neither does.
std::string data_dir_beside(const std::string& exe_path,
                            const std::string& holding = kHelpFileName);

using HelpLines = std::array<std::string, kHelpPageItems + 1>;  // 1..20

// The items first..last of the page that a help topic selects.
struct HelpPage {
  int first = 0;
  int last = 0;
};
// The page of a help topic; none for a topic outside the table, which leaves
// the page read last on show.
std::optional<HelpPage> help_page_for_topic(HelpTopic topic);

// Where the help file is: the working directory first, installed_dir second;
// empty when it is in neither.
std::string find_help_file(const std::string& dir, const std::string& installed_dir);

// The items first..last of a help file's text as lines 1..20; throws a
// ProgramError when the text ends early.
HelpLines help_page_from_text(const std::string& text, int first, int last);
// Reads a page of the help file afresh; a file that cannot be read or ends
// early throws a ProgramError.
HelpLines read_help_page(const std::string& path, HelpPage page);

}  // namespace korva
