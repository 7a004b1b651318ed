#include "help/help.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "casefile/item_reader.h"
#include "shell/errors.h"
#include "shell/program.h"

namespace korva {

namespace {

// Help topic -> first item of its page.
struct TopicRow {
  int topic;
  int first_item;
};
constexpr TopicRow kTopics[] = {
    {10, 1},    // main menu
    {11, 21},   // heater analysis menu
    {12, 41},   // results menu
    {13, 61},   // print results menu
    {14, 81},   // adding and deleting gases
    {21, 101},  // project information
    {22, 121},  // fuel gas composition
    {23, 141},  // solid/liquid fuel
    {24, 161},  // combustion air (gas)
    {25, 181},  // fired heater data
    {31, 201},  // fuel analysis results
    {32, 221},  // combustion gas (air) results
    {33, 241},  // flue gas results
    {34, 261},  // fired heater results
};

bool is_regular_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string read_whole_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    const int e = errno;
    KORVA_ERROR(error_number_for_errno(e), path + ": " + std::strerror(e));
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) KORVA_ERROR(err_device_io, path + ": read error");
  return text.str();
}

}  // namespace

std::string installed_data_dir() {
#ifdef KORVA_DATA_DIR
  return KORVA_DATA_DIR;
#else
  return "";
#endif
}

std::optional<HelpPage> help_page_for_topic(int topic) {
  for (const TopicRow& row : kTopics)
    if (row.topic == topic) return HelpPage{row.first_item, row.first_item + kHelpPageItems - 1};
  return std::nullopt;
}

std::string help_file_path(const Program& p) {
  const std::string here = p.path(kHelpFileName);
  if (is_regular_file(here)) return here;
  if (!p.help.installed_dir.empty()) {
    const std::string installed = p.help.installed_dir + "/" + kHelpFileName;
    if (is_regular_file(installed)) return installed;
  }
  return "";
}

bool help_file_exists(const Program& p) { return !help_file_path(p).empty(); }

HelpLines help_page_from_text(const std::string& text, int first, int last) {
  ItemReader in(text, kHelpFileName);
  for (int item = 1; item < first; ++item) in.read_text();
  HelpLines page{};
  for (int i = 1; i <= last - first + 1 && i <= kHelpPageItems; ++i) page[i] = in.read_text();
  return page;
}

void load_help_page(Program& p, int first, int last) {
  if (p.shell.help_file_present != 1) return;
  const std::string path = help_file_path(p);
  if (path.empty())
    KORVA_ERROR(err_file_not_found, std::string(kHelpFileName) + ": the help file is gone");
  // The page is taken only when all of it could be read.
  p.help.help_line = help_page_from_text(read_whole_file(path), first, last);
}

void show_help_page(Program& p) {
  auto w = p.ui.open_window(5, 1, 20, 80, color_attr(0, 2), color_attr(0, 2), 2, 0, 0, 0);
  p.ui.border_title(2, color_attr(0, 2), " Additional Help ");
  p.ui.border_title(5, color_attr(16, 2), " Press Any Key to Continue ");
  // A line longer than the window is cut at its right border.
  const std::size_t room = 80 - 3;
  for (int i = 1; i <= kHelpShownLines; ++i)
    p.ui.print_at(i, 2, p.help.help_line[i].substr(0, room));
  p.ui.wait_key();
}

void help_key(Program& p) {
  if (const auto page = help_page_for_topic(p.shell.help_topic)) {
    try {
      load_help_page(p, page->first, page->last);
    } catch (const ProgramError& e) {
      // Nothing was changed: report it and let the interrupted screen go on.
      program_error_window(p, e);
      return;
    }
  }
  show_help_page(p);
}

}  // namespace korva
