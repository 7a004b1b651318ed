#include "files/help_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/cases.h"
#include "../test_support.h"
#include "base/item_reader.h"
#include "shell/function_keys.h"
#include "shell/menus.h"
#include "screens/case_dialogs.h"
#include "screens/print_window.h"

namespace korva {
namespace {

using namespace korva::testing;

// A help file of `items` lines "item 1", "item 2", ...
std::string numbered_items(int items) {
  std::string s;
  for (int i = 1; i <= items; ++i) s += "item " + std::to_string(i) + "\r\n";
  return s;
}

// A program with the function keys on and, when given, a help file.
struct HelpProgram : TestProgram {
  explicit HelpProgram(const std::string* help_text) {
    if (help_text) write_file(file(kHelpFileName), *help_text);
    p.help.file_present = !find_help_file(p.dir(), p.help.installed_dir).empty();
    set_function_keys(p);
    p.ui.set_label_line(true);
  }

  // Presses F1 while a screen waits for a key and returns the 18 text lines
  // of the help window (screen rows 6 to 23 from column 3) as shown.
  std::vector<std::string> press_f1() {
    std::vector<std::string> shown;
    console.on_wait = [&](const Grid&) {
      if (row(5).find(" Additional Help ") == std::string::npos) return;
      shown.clear();
      for (int r = 6; r <= 23; ++r) shown.push_back(trim_right(row(r, 3, 77)));
      whole_screen.clear();
      for (int r = 1; r <= 25; ++r) whole_screen += row(r) + "\n";
    };
    console.push_keys({fkey(1), 'k', 'z'});
    EXPECT_EQ(p.ui.read_key(), Key('z'));  // the interrupted wait goes on
    console.on_wait = nullptr;
    EXPECT_EQ(p.ui.window_count(), 0);
    return shown;
  }

  std::string whole_screen;  // as the help window showed it

  static std::string trim_right(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
};

TEST(Help, EachTopicShowsTheFirst18ItemsOfItsPage) {
  const std::string text = numbered_items(380);
  const struct {
    int topic, first;
  } cases[] = {{10, 1},   {11, 21},  {12, 41},  {13, 61},  {14, 81},  {21, 101},
               {22, 121}, {23, 141}, {24, 161}, {25, 181}, {31, 201}, {32, 221},
               {33, 241}, {34, 261}, {41, 281}, {42, 301},
               // Pages added after the others: the heater data of mode 5, the
               // retrieve dialog, the loss method field.
               {26, 321}, {43, 341}, {27, 361}};
  for (auto c : cases) {
    HelpProgram t(&text);
    t.p.ui.leave_help(static_cast<HelpTopic>(c.topic));
    const auto shown = t.press_f1();
    ASSERT_EQ(shown.size(), 18u) << c.topic;
    for (int i = 0; i < 18; ++i) EXPECT_EQ(shown[i], "item " + std::to_string(c.first + i));
    // Items 19 and 20 of the page are read but never shown.
    for (int hidden : {c.first + 18, c.first + 19})
      EXPECT_EQ(t.whole_screen.find("item " + std::to_string(hidden)), std::string::npos);
    EXPECT_EQ(t.p.help.page[19], "item " + std::to_string(c.first + 18));
    EXPECT_EQ(t.p.help.page[20], "item " + std::to_string(c.first + 19));
  }
}

TEST(Help, WindowFrameAndColours) {
  const std::string text = numbered_items(280);
  HelpProgram t(&text);
  t.p.ui.leave_help(HelpTopic::main_menu);
  t.console.on_wait = [&](const Grid&) {
    if (t.p.ui.window_count() != 1) return;
    EXPECT_EQ(t.row(6, 3, 6), "item 1");
    EXPECT_EQ(t.attr(6, 3), color_attr(0, 2));
    EXPECT_EQ(t.attr(5, 1), color_attr(0, 2));   // border
    EXPECT_EQ(t.attr(24, 80), color_attr(0, 2));
    const auto footer = t.row(24).find(" Press Any Key to Continue ");
    ASSERT_NE(footer, std::string::npos);
    EXPECT_EQ(t.attr(24, static_cast<int>(footer) + 2), color_attr(16, 2));  // blinking
    EXPECT_EQ(t.row(25, 1, 8), "1 HELP  ");  // the key-label line stays
  };
  t.console.push_keys({fkey(1), 'k', 'z'});
  t.p.ui.read_key();
}

TEST(Help, QuotedLinesKeepBlanksAndCommas) {
  // Line 2 unquoted: its blanks are lost and the comma cuts it in two, which
  // moves every later item one place on.
  const std::string text = "\"   indented, with a comma\"\r\n   plain, cut here\r\nthird\r\n" +
                           numbered_items(17);
  HelpProgram t(&text);
  t.p.ui.leave_help(HelpTopic::main_menu);
  const auto shown = t.press_f1();
  ASSERT_EQ(shown.size(), 18u);
  EXPECT_EQ(shown[0], "   indented, with a comma");
  EXPECT_EQ(shown[1], "plain");
  EXPECT_EQ(shown[2], "cut here");
  EXPECT_EQ(shown[3], "third");
}

TEST(Help, WithoutTheFileThePageIsEmpty) {
  HelpProgram t(nullptr);
  EXPECT_FALSE(t.p.help.file_present);
  t.p.ui.leave_help(HelpTopic::main_menu);
  const auto shown = t.press_f1();
  ASSERT_EQ(shown.size(), 18u);
  for (const auto& line : shown) EXPECT_EQ(line, "");
}

TEST(Help, TopicOutsideTheTableShowsThePageReadLast) {
  const std::string text = numbered_items(280);
  HelpProgram t(&text);
  t.p.ui.leave_help(HelpTopic::unlisted);  // left behind by the project screen
  EXPECT_EQ(t.press_f1()[0], "");
  t.p.ui.leave_help(HelpTopic::project);
  EXPECT_EQ(t.press_f1()[0], "item 101");
  t.p.ui.leave_help(HelpTopic::unlisted);
  EXPECT_EQ(t.press_f1()[0], "item 101");
}

// The store dialog and the print window come after the project screen,
// which leaves a topic without a page: each sets its own.
TEST(Help, StoreDialogAndPrintWindowShowAPageAboutThemselves) {
  const std::string text = numbered_items(320);
  HelpProgram t(&text);
  std::string first_line;
  t.console.on_wait = [&](const Grid&) {
    if (t.row(5).find(" Additional Help ") != std::string::npos) first_line = t.row(6, 3, 8);
  };
  t.p.ui.leave_help(HelpTopic::unlisted);
  t.console.push_keys({fkey(1), 'k', kEnterKey});
  save_case(t.p.ui, t.p.case_data, t.p.results, t.p.gases, t.p.dir());
  EXPECT_EQ(first_line, "item 281");
  EXPECT_EQ(t.p.ui.help_topic(), HelpTopic::unlisted);

  first_line.clear();
  t.console.push_keys({fkey(1), 'k', 'k'});
  EXPECT_THROW(print_report(t.p.ui, t.p.dir(),
                            [](ReportState&) { raise_error(ErrorNumber::division_by_zero, "stop"); }),
               ProgramError);
  EXPECT_EQ(first_line, "item 301");
  EXPECT_EQ(t.p.ui.help_topic(), HelpTopic::unlisted);
  EXPECT_EQ(t.p.ui.window_count(), 0);
}

// F1 over the program error window shows the page of the screen where the
// error arose; a dialog, the print window and the gas screens give theirs to
// the screen they were opened from. F5 fails wherever it is pressed.
TEST(Help, TheErrorWindowShowsThePageOfTheScreenWhereTheErrorArose) {
  const struct {
    const char* name;
    std::vector<Key> keys;  // up to the error window
    const char* page;       // the first line F1 shows over it
  } cases[] = {
      {"a calculation right after the air screen", {'g', kEscKey, kEscKey}, "item 161"},
      {"a value of a result window", {'v', 'f', fkey(5)}, "item 201"},
      {"the print window, in the print menu", {'p', kEscKey, 'a', fkey(5)}, "item 61"},
      {"the store dialog, after the project screen: the page read last",
       {'s', fkey(1), 'k', kEscKey, fkey(5)}, "item 101"},
      {"the add-gas screen, over the main menu", {fkey(2), fkey(5)}, "item 1"},
  };
  const std::string text = numbered_items(340);
  for (const auto& c : cases) {
    HelpProgram t(&text);
    init_menus(t.p);
    t.p.case_data = gas_case({{1, 100}});
    t.p.case_data.fuel_flow = 100;
    // Methane without a molecular weight: the fuel's properties divide by zero.
    if (c.keys[0] == Key('g')) t.p.gases.prop[1][prop::mol_weight] = 0;
    t.p.ui.set_function_key(5, "Fail", [] { raise_error(ErrorNumber::overflow, "Overflow"); });
    std::string shown;
    bool error_seen = false;
    t.console.on_wait = [&](const Grid&) {
      if (t.row(5).find(" PROGRAM ERROR WINDOW ") != std::string::npos) error_seen = true;
      if (t.row(5).find(" Additional Help ") != std::string::npos)
        shown = HelpProgram::trim_right(t.row(6, 3, 8));
    };
    t.console.push_keys(c.keys);
    t.console.push_keys({fkey(1), 'k', 'k'});
    t.p.main_loop_turn();
    EXPECT_TRUE(error_seen) << c.name;
    EXPECT_EQ(shown, c.page) << c.name;
    EXPECT_EQ(t.console.pending(), 0u) << c.name;
    EXPECT_EQ(t.p.ui.window_count(), 0) << c.name;
  }
}

// The retrieve dialog shows its own page, not the main menu's, and gives the
// main menu's back when it closes.
TEST(Help, RetrieveDialogShowsAPageAboutItself) {
  const std::string text = numbered_items(360);
  HelpProgram t(&text);
  t.p.ui.leave_help(HelpTopic::main_menu);
  std::string first_line;
  t.console.on_wait = [&](const Grid&) {
    if (t.row(5).find(" Additional Help ") != std::string::npos)
      first_line = HelpProgram::trim_right(t.row(6, 3, 8));
  };
  t.console.push_keys({fkey(1), 'k', kEnterKey});
  load_case(t.p.ui, t.p.case_data, t.p.results, t.p.gases, t.p.dir());
  EXPECT_EQ(first_line, "item 341");
  EXPECT_EQ(t.p.ui.help_topic(), HelpTopic::main_menu);
  EXPECT_EQ(t.p.ui.window_count(), 0);
}

TEST(Help, AFileGoneSinceStartUpIsSaidPlainly) {
  const std::string text = numbered_items(320);
  HelpProgram t(&text);
  std::filesystem::remove(t.file(kHelpFileName));
  t.p.ui.leave_help(HelpTopic::main_menu);
  t.p.case_data.company = "ACME";
  std::string screen;
  t.console.on_wait = [&](const Grid&) {
    for (int r = 1; r <= 24; ++r) screen += t.row(r) + "\n";
  };
  t.console.push_keys({fkey(1), 'k', 'z'});
  EXPECT_EQ(t.p.ui.read_key(), Key('z'));
  EXPECT_NE(screen.find("Help file KORVA.HLP not found"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("FILE NOT FOUND"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("reenter"), std::string::npos) << screen;
  EXPECT_EQ(t.p.ui.window_count(), 0);
  EXPECT_EQ(t.p.case_data.company, "ACME");
}

TEST(Help, FileIsReadAfreshOnEveryPress) {
  const std::string text = numbered_items(280);
  HelpProgram t(&text);
  t.p.ui.leave_help(HelpTopic::main_menu);
  EXPECT_EQ(t.press_f1()[0], "item 1");
  write_file(t.file(kHelpFileName), "changed\r\n" + numbered_items(279));
  EXPECT_EQ(t.press_f1()[0], "changed");
}

TEST(Help, FileThatEndsEarlyIsAnErrorThatLosesNothing) {
  const std::string text = numbered_items(280);
  HelpProgram t(&text);
  t.p.ui.leave_help(HelpTopic::main_menu);
  t.press_f1();
  const auto page_before = t.p.help.page;
  t.p.case_data.company = "ACME";

  write_file(t.file(kHelpFileName), numbered_items(130));  // page 7 needs 140
  t.p.ui.leave_help(HelpTopic::fuel_gas);
  bool error_shown = false, help_shown = false;
  t.console.on_wait = [&](const Grid&) {
    if (t.row(5).find(" PROGRAM ERROR WINDOW ") != std::string::npos) {
      error_shown = true;
      EXPECT_EQ(t.row(6, 41, 22), "  An Error of Type  62");
    }
    if (t.row(5).find(" Additional Help ") != std::string::npos) help_shown = true;
  };
  t.console.push_keys({fkey(1), 'k', 'z'});
  EXPECT_EQ(t.p.ui.read_key(), Key('z'));  // back in the interrupted screen
  EXPECT_TRUE(error_shown);
  EXPECT_FALSE(help_shown);
  EXPECT_EQ(t.p.ui.window_count(), 0);
  EXPECT_EQ(t.p.help.page, page_before);
  EXPECT_EQ(t.p.case_data.company, "ACME");
}

TEST(Help, F10WorksOverTheHelpPageAndF1DoesNotReenter) {
  const std::string text = numbered_items(280);
  HelpProgram t(&text);
  t.p.ui.leave_help(HelpTopic::main_menu);
  int max_windows = 0;
  bool quit_asked = false;
  t.console.on_wait = [&](const Grid&) {
    max_windows = std::max(max_windows, t.p.ui.window_count());
    if (t.row(19).find("Enter 'X' to EXIT program") != std::string::npos) quit_asked = true;
  };
  // F1, then F1 again (ignored), F10 answered "n": back to the help page,
  // which a key closes.
  t.console.push_keys({fkey(1), fkey(1), fkey(10), 'n', kEnterKey, 'k', 'z'});
  EXPECT_EQ(t.p.ui.read_key(), Key('z'));
  EXPECT_TRUE(quit_asked);
  EXPECT_EQ(max_windows, 2);  // the help page and the quit question, nothing more
  EXPECT_EQ(t.p.ui.window_count(), 0);
}

TEST(Help, WorkingDirectoryFirstInstalledDirectorySecond) {
  TempDir installed;
  write_file(installed.path + "/" + kHelpFileName, "installed\r\n" + numbered_items(279));
  TestProgram t;
  t.p.help.installed_dir = installed.path;
  set_function_keys(t.p);
  EXPECT_EQ(find_help_file(t.p.dir(), t.p.help.installed_dir), installed.path + "/" + kHelpFileName);
  write_file(t.file(kHelpFileName), "local\r\n" + numbered_items(279));
  EXPECT_EQ(find_help_file(t.p.dir(), t.p.help.installed_dir), t.file(kHelpFileName));
  EXPECT_EQ(read_help_page(t.file(kHelpFileName), {1, 20})[1], "local");
}

// The help file is found beside the program in a build tree (data/) and
// in an installed copy (../share/korva), wherever the source was.
TEST(Help, DataDirectoryBesideTheProgram) {
  TempDir root;
  const std::string build = root.path + "/build", prefix = root.path + "/usr";
  for (const std::string& dir : {build + "/data", prefix + "/bin", prefix + "/share/korva"})
    std::filesystem::create_directories(dir);
  write_file(build + "/data/" + kHelpFileName, "x\r\n");
  write_file(prefix + "/share/korva/" + kHelpFileName, "x\r\n");
  EXPECT_EQ(data_dir_beside(build + "/korva"), build + "/data");
  const std::string installed = data_dir_beside(prefix + "/bin/korva");
  EXPECT_EQ(std::filesystem::canonical(installed), std::filesystem::canonical(prefix + "/share/korva"));
  EXPECT_EQ(data_dir_beside(root.path + "/korva"), "");
  EXPECT_EQ(data_dir_beside("korva"), "");
  // The tests themselves run from the build tree, which holds a copy.
  EXPECT_EQ(read_file(installed_data_dir() + "/" + kHelpFileName),
            read_file(std::string(KORVA_DATA_DIR) + "/" + kHelpFileName));
}

TEST(Help, ShippedFileHasEveryPageWithShortLines) {
  const std::string path = std::string(KORVA_DATA_DIR) + "/" + kHelpFileName;
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1))
    ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "a line without CR LF at byte " << i;
  ItemReader reader(text, kHelpFileName);
  int items = 0;
  while (!reader.at_end()) {
    const int line = reader.line();
    const std::string item = reader.read_text();
    ++items;
    const int on_page = (items - 1) % kHelpPageItems + 1;
    if (on_page <= kHelpShownLines) {
      EXPECT_LE(item.size(), 77u) << "line " << line << ": " << item;
    }
    // The last item of each page names it, so an unquoted comma or a lost
    // line, which would move every later item, shows up here.
    if (on_page == kHelpPageItems) {
      const std::string mark = "-- end of page " + std::to_string(items / kHelpPageItems) + ":";
      EXPECT_EQ(item.rfind(mark, 0), 0u) << "line " << line << ": " << item;
    }
  }
  EXPECT_GE(items, 380);
}

}  // namespace
}  // namespace korva
