/*
 * Finds the help file and reads one topic's page from it. kTopics maps a topic to the first of its
 * twenty items. find_help_file looks in the working directory, then in the data directory found
 * beside the running program. A page is read by loading the whole file, skipping to the page's
 * first item and taking the items up to its last.
 */
#include "files/help_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include "base/file_io.h"
#include "base/item_reader.h"

namespace korva {

namespace {

// Help topic -> first item of its page.
struct TopicRow {
  HelpTopic topic;
  int first_item;
};
// Pages lie back to back, twenty items apart: the nth row starts at 20(n-1)+1, so loss_statement,
// the twentieth, starts at 381.
constexpr TopicRow kTopics[] = {
    {HelpTopic::main_menu, 1},          {HelpTopic::heater_menu, 21},
    {HelpTopic::results_menu, 41},      {HelpTopic::print_menu, 61},
    {HelpTopic::gases, 81},             {HelpTopic::project, 101},
    {HelpTopic::fuel_gas, 121},         {HelpTopic::solid_fuel, 141},
    {HelpTopic::comb_air, 161},         {HelpTopic::heater_data, 181},
    {HelpTopic::fuel_results, 201},     {HelpTopic::air_results, 221},
    {HelpTopic::flue_gas_results, 241}, {HelpTopic::heater_results, 261},
    {HelpTopic::store_dialog, 281},     {HelpTopic::print_window, 301},
    {HelpTopic::flue_o2_data, 321},     {HelpTopic::retrieve_dialog, 341},
    {HelpTopic::loss_method, 361},      {HelpTopic::loss_statement, 381},
};

// A help file of some 380 short lines is a few tens of kilobytes.
constexpr std::size_t kMaxHelpFileSize = 1 << 20;

bool is_regular_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string data_dir_beside(const std::string& exe_path, const std::string& holding) {
  const auto slash = exe_path.rfind('/');
  if (slash == std::string::npos) return "";
  // A program at the root, such as /korva, keeps / as its directory instead of an empty string.
  const std::string exe_dir = exe_path.substr(0, slash == 0 ? 1 : slash);
  // The build tree's data directory is tried before the installed one.
  for (const char* place : {"data", "../share/korva"}) {
    const std::string dir = join_path(exe_dir, place);
    if (is_regular_file(join_path(dir, holding))) return dir;
  }
  return "";
}

std::string installed_data_dir(const std::string& holding) {
  char exe[4096];
  // readlink writes no terminator, so the path is built from the length it returns; a failure
  // gives no directory.
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "";
  return data_dir_beside(std::string(exe, static_cast<std::size_t>(n)), holding);
}

std::optional<HelpPage> help_page_for_topic(HelpTopic topic) {
  for (const TopicRow& row : kTopics)
    if (row.topic == topic) return HelpPage{row.first_item, row.first_item + kHelpPageItems - 1};
  return std::nullopt;
}

std::string find_help_file(const std::string& dir, const std::string& installed_dir) {
  const std::string here = join_path(dir, kHelpFileName);
  if (is_regular_file(here)) return here;
  if (!installed_dir.empty()) {
    const std::string installed = join_path(installed_dir, kHelpFileName);
    if (is_regular_file(installed)) return installed;
  }
  return "";
}

HelpLines help_page_from_text(const std::string& text, int first, int last) {
  ItemReader in(text, kHelpFileName);
  for (int item = 1; item < first; ++item) in.read_text();
  HelpLines page{};
  // Fills page[1] onward and stops at twenty items even when last - first + 1 is more; page[0]
  // stays empty.
  for (int i = 1; i <= last - first + 1 && i <= kHelpPageItems; ++i) page[i] = in.read_text();
  return page;
}

HelpLines read_help_page(const std::string& path, HelpPage page) {
  return help_page_from_text(read_file(path, path, kMaxHelpFileSize), page.first, page.last);
}

}  // namespace korva
