#include "files/help_file.h"

#include <sys/stat.h>

#include "base/file_io.h"
#include "base/item_reader.h"

namespace korva {

namespace {

// Help topic -> first item of its page.
struct TopicRow {
  HelpTopic topic;
  int first_item;
};
constexpr TopicRow kTopics[] = {
    {HelpTopic::main_menu, 1},          {HelpTopic::heater_menu, 21},
    {HelpTopic::results_menu, 41},      {HelpTopic::print_menu, 61},
    {HelpTopic::gases, 81},             {HelpTopic::project, 101},
    {HelpTopic::fuel_gas, 121},         {HelpTopic::solid_fuel, 141},
    {HelpTopic::comb_air, 161},         {HelpTopic::heater_data, 181},
    {HelpTopic::fuel_results, 201},     {HelpTopic::air_results, 221},
    {HelpTopic::flue_gas_results, 241}, {HelpTopic::heater_results, 261},
    {HelpTopic::flue_o2_data, 281},
};

// A help file of 280 short lines is a few kilobytes.
constexpr std::size_t kMaxHelpFileSize = 1 << 20;

bool is_regular_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string installed_data_dir() {
#ifdef KORVA_DATA_DIR
  return KORVA_DATA_DIR;
#else
  return "";
#endif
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
    const std::string installed = installed_dir + "/" + kHelpFileName;
    if (is_regular_file(installed)) return installed;
  }
  return "";
}

HelpLines help_page_from_text(const std::string& text, int first, int last) {
  ItemReader in(text, kHelpFileName);
  for (int item = 1; item < first; ++item) in.read_text();
  HelpLines page{};
  for (int i = 1; i <= last - first + 1 && i <= kHelpPageItems; ++i) page[i] = in.read_text();
  return page;
}

HelpLines read_help_page(const std::string& path, HelpPage page) {
  return help_page_from_text(read_file(path, path, kMaxHelpFileSize), page.first, page.last);
}

}  // namespace korva
