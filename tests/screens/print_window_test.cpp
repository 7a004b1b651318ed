#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "../test_support.h"
#include "files/printer_files.h"
#include "files/report_pages.h"
#include "screens/print_window.h"
#include "ui/curses_console.h"

namespace korva {
namespace {

using namespace korva::testing;
namespace fs = std::filesystem;

// A typed-in coal case, enough for the input data section.
void coal_case(CaseRecord& c) {
  c.company = "ACME";
  c.fuel_kind = FuelKind::solid;
  c.wt_carbon = 72.8;
  c.wt_ash = 27.2;
  c.air_vol_pct[air::n2] = 79.01;
  c.air_vol_pct[air::o2] = 20.99;
  c.air_temp = 80;
  c.air_pressure = 14.7;
}

// "Input Data" as the print menu runs it, with a key for the print window.
void print_input_report(TestProgram& t) {
  t.console.push('k');
  print_report(t.p.ui, t.p.dir(), [&](ReportState& r) {
    print_page_header(r, t.p.case_data);
    print_input_data(r, t.p.case_data, t.p.results, t.p.gases);
  });
}

std::string input_report_bytes(const Program& p) {
  return build_report([&](ReportState& r) {
    print_page_header(r, p.case_data);
    print_input_data(r, p.case_data, p.results, p.gases);
  });
}

TEST(PrintWindow, AsksForThePrinterThenShowsPleaseWaitUntilClosed) {
  TestProgram t;
  bool asked = false;
  t.console.on_wait = [&](const Grid&) {
    asked = true;
    EXPECT_NE(t.row(5, 1, 40).find("[ PRINT WINDOW ]"), std::string::npos);
    EXPECT_NE(t.row(7, 2, 38).find("PRESS ANY KEY WHEN PRINTER"), std::string::npos);
    EXPECT_NE(t.row(8, 2, 38).find("HAS BEEN SET TO TOP OF PAGE"), std::string::npos);
    EXPECT_EQ(t.attr(7, 2), color_attr(15, 1));
    EXPECT_EQ(t.attr(15, 20), color_attr(15, 2));  // bottom border
  };
  t.console.push('k');
  {
    auto w = print_window(t.p.ui);
    EXPECT_TRUE(asked);
    EXPECT_EQ(t.row(7, 2, 38).find("PRESS"), std::string::npos);
    EXPECT_NE(t.row(7, 2, 38).find("PLEASE WAIT"), std::string::npos);
    EXPECT_EQ(t.row(8, 2, 38), std::string(38, ' '));
    EXPECT_NE(t.row(9, 2, 38).find("PRINTING..."), std::string::npos);
    EXPECT_EQ(t.p.ui.window_count(), 1);
  }
  EXPECT_EQ(t.p.ui.window_count(), 0);
  EXPECT_FALSE(fs::exists(t.file("KORVA.PRN")));
}

TEST(PrinterFiles, EachReportIsAppendedToBothFiles) {
  TestProgram t;
  coal_case(t.p.case_data);
  const std::string one = input_report_bytes(t.p);
  print_input_report(t);
  EXPECT_EQ(read_file(t.file("KORVA.PRN")), one);
  print_input_report(t);
  EXPECT_EQ(read_file(t.file("KORVA.PRN")), one + one);
  EXPECT_EQ(read_file(t.file("KORVA.TXT")), printer_text_utf8(one) + printer_text_utf8(one));
  EXPECT_NE(read_file(t.file("KORVA.TXT")).find("\u2502  COMP:  ACME"), std::string::npos);
}

// "All Results" failing on its second page, after the input data page and
// its form feed: neither file gets anything, not even the first page.
TEST(PrinterFiles, AReportThatFailsHalfWayNeverReachesTheFiles) {
  TestProgram t;
  coal_case(t.p.case_data);
  // A flue gas of no weight: its weight % cannot be shown.
  t.p.results.flue.wt_pct_wet.fill(std::numeric_limits<double>::quiet_NaN());
  t.console.push('k');
  EXPECT_THROW(print_report(t.p.ui, t.p.dir(),
                            [&](ReportState& r) {
                              print_page_header(r, t.p.case_data);
                              print_input_data(r, t.p.case_data, t.p.results, t.p.gases);
                              print_form_feed(r);
                              print_page_header(r, t.p.case_data);
                              print_flue_gas(r, t.p.case_data, t.p.results);
                            }),
               ProgramError);
  EXPECT_FALSE(fs::exists(t.file("KORVA.PRN")));
  EXPECT_FALSE(fs::exists(t.file("KORVA.TXT")));
  EXPECT_EQ(t.p.ui.window_count(), 0);
  print_input_report(t);
  const std::string one = input_report_bytes(t.p);
  EXPECT_EQ(read_file(t.file("KORVA.PRN")), one);
  EXPECT_EQ(read_file(t.file("KORVA.TXT")), printer_text_utf8(one));
}

// The printer set-up codes are lines of their own in KORVA.PRN; the text
// copy leaves them out, empty lines and all.
TEST(PrinterFiles, TheTextCopyHoldsOnlyTheReport) {
  TestProgram t;
  coal_case(t.p.case_data);
  print_input_report(t);
  print_input_report(t);
  const std::string prn = read_file(t.file("KORVA.PRN"));
  EXPECT_EQ(prn.rfind("\x1b@\r\n\x1bt\x01\r\n         \xda", 0), 0u);
  const std::string txt = read_file(t.file("KORVA.TXT"));
  const std::string top = "         \u250c\u2500";
  EXPECT_EQ(txt.rfind(top, 0), 0u) << txt.substr(0, 40);
  // The second report follows the first one's form feed at once.
  EXPECT_NE(txt.find("\f\n" + top), std::string::npos);
  EXPECT_EQ(std::count(txt.begin(), txt.end(), '\n'), std::count(prn.begin(), prn.end(), '\n') - 4);
  EXPECT_EQ(txt.find('\x1b'), std::string::npos);
}

// KORVA.PRN may be a device or a pipe to a spooler: what reads it gets the
// printer bytes, and one that nothing reads is a printer that is not ready,
// at once, with the case kept.
TEST(PrinterFiles, APrinterDeviceOrPipe) {
  {
    TestProgram t;
    coal_case(t.p.case_data);
    fs::create_symlink("/dev/null", t.file("KORVA.PRN"));
    print_input_report(t);
    EXPECT_EQ(read_file(t.file("KORVA.TXT")),
              printer_text_utf8(input_report_bytes(t.p)));
  }
  {
    TestProgram t;
    coal_case(t.p.case_data);
    ASSERT_EQ(::mkfifo(t.file("KORVA.PRN").c_str(), 0600), 0);
    // A spooler with the pipe open; the report fits in the pipe's buffer.
    const int spooler = ::open(t.file("KORVA.PRN").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(spooler, 0);
    print_input_report(t);
    std::string spooled;
    char buf[4096];
    for (ssize_t n; (n = ::read(spooler, buf, sizeof buf)) > 0;) spooled.append(buf, n);
    ::close(spooler);
    EXPECT_EQ(spooled, input_report_bytes(t.p));
  }
  {
    TestProgram t;
    coal_case(t.p.case_data);
    ASSERT_EQ(::mkfifo(t.file("KORVA.PRN").c_str(), 0600), 0);
    try {
      print_input_report(t);
      ADD_FAILURE() << "printed to a pipe nothing reads";
    } catch (const ProgramError& e) {
      EXPECT_EQ(e.number(), ErrorNumber::device_timeout);
      EXPECT_NE(std::string(e.what()).find("KORVA.PRN: printer not ready"), std::string::npos)
          << e.what();
    }
    EXPECT_FALSE(fs::exists(t.file("KORVA.TXT")));
    EXPECT_EQ(t.p.case_data.company, "ACME");
    EXPECT_EQ(t.p.ui.window_count(), 0);
  }
}

TEST(PrinterFiles, APipeThatStopsTakingIsAPrinterNotReady) {
  TempDir dir;
  const std::string prn = dir.path + "/KORVA.PRN", txt = dir.path + "/KORVA.TXT";
  ASSERT_EQ(::mkfifo(prn.c_str(), 0600), 0);
  // A reader that never reads: the pipe fills and then takes nothing.
  const int reader = ::open(prn.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  write_file(txt, "earlier\n");
  try {
    append_printout(prn, txt, std::string(1 << 20, 'x') + "\r\n", 100);
    ADD_FAILURE() << "no error";
  } catch (const ProgramError& e) {
    EXPECT_EQ(e.number(), ErrorNumber::device_timeout) << e.what();
  }
  ::close(reader);
  EXPECT_EQ(read_file(txt), "earlier\n");
}

// A print stalled on a printer pipe that takes nothing, ended by signals
// with the terminal's handlers in place: whatever ends it, KORVA.TXT is put
// back first. A quit signal sent twice gives up the print and then quits
// cleanly; a second, different quit signal (which used to end the program
// at once) and any other ending signal end it once the files are back.
TEST(PrinterFiles, SignalsThatEndAStalledPrintPutTheTextCopyBack) {
  const struct {
    std::vector<int> signals;
    std::vector<int> ends_by;  // signals that may end the program; none: a clean quit
  } cases[] = {{{SIGTERM, SIGTERM}, {}},
               {{SIGHUP, SIGINT}, {SIGHUP, SIGINT}},
               {{SIGUSR1}, {SIGUSR1}},
               {{SIGTERM, SIGALRM}, {SIGALRM}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(strsignal(c.signals.back()));
    TempDir dir;
    const std::string prn = dir.path + "/KORVA.PRN", txt = dir.path + "/KORVA.TXT";
    ASSERT_EQ(::mkfifo(prn.c_str(), 0600), 0);
    // A spooler that has the pipe open but never reads: the pipe fills.
    const int spooler = ::open(prn.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(spooler, 0);
    write_file(txt, "earlier\n");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::setenv("TERM", "xterm-256color", 1);
      int keys[2];
      if (::pipe(keys) != 0) ::_exit(90);
      CursesOptions o;
      o.output = std::tmpfile();
      o.input_fd = keys[0];
      CursesConsole console(o);
      try {
        append_printout(prn, txt, std::string(1 << 20, 'x') + "\r\n", 60000);
        ::_exit(91);  // printed into a pipe that takes nothing
      } catch (const ProgramError&) {
      }
      try {
        console.read_key();  // where the program takes a quit signal
      } catch (const QuitProgram& q) {
        ::_exit(q.exit_code == 128 + c.signals.front() ? 0 : 92);
      }
      ::_exit(93);
    }
    // The text copy is written first; then the print waits on the pipe.
    for (int i = 0; i < 500 && read_file(txt) == "earlier\n"; ++i) ::usleep(10000);
    ASSERT_NE(read_file(txt), "earlier\n");
    for (const int sig : c.signals) ::kill(child, sig);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (c.ends_by.empty()) {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0);
    } else {
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_NE(std::find(c.ends_by.begin(), c.ends_by.end(), WTERMSIG(status)), c.ends_by.end())
          << strsignal(WTERMSIG(status));
    }
    EXPECT_EQ(read_file(txt), "earlier\n");
    ::close(spooler);
  }
}

TEST(PrinterFiles, AWriteFailureChangesNeitherFile) {
  const std::string earlier = "an earlier report\r\n";
  const struct {
    const char* name;
    const char* prn_before;  // nullptr: no file
    const char* txt_before;
    const char* broken;      // the file that cannot be written
    bool to_dev_full;        // a link to a full device, else a directory
    ErrorNumber error;
  } cases[] = {
      {"text file is a directory", "x", nullptr, "KORVA.TXT", false, ErrorNumber::path_access},
      {"text file is a directory, no printer file", nullptr, nullptr, "KORVA.TXT", false,
       ErrorNumber::path_access},
      {"printer file is a directory", nullptr, "x", "KORVA.PRN", false, ErrorNumber::path_access},
      {"text file on a full device", "x", nullptr, "KORVA.TXT", true, ErrorNumber::disk_full},
  };
  for (const auto& k : cases) {
    if (k.to_dev_full && !fs::exists("/dev/full")) continue;
    TestProgram t;
    coal_case(t.p.case_data);
    if (k.prn_before) write_file(t.file("KORVA.PRN"), earlier);
    if (k.txt_before) write_file(t.file("KORVA.TXT"), earlier);
    if (k.to_dev_full)
      fs::create_symlink("/dev/full", t.file(k.broken));
    else
      fs::create_directory(t.file(k.broken));
    try {
      print_input_report(t);
      ADD_FAILURE() << k.name << ": no error";
    } catch (const ProgramError& e) {
      EXPECT_EQ(e.number(), k.error) << k.name << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(k.broken), std::string::npos) << e.what();
    }
    for (const char* name : {"KORVA.PRN", "KORVA.TXT"}) {
      if (name == std::string(k.broken)) continue;
      const bool before = name == std::string("KORVA.PRN") ? k.prn_before : k.txt_before;
      EXPECT_EQ(fs::exists(t.file(name)), before) << k.name << " " << name;
      if (before) {
        EXPECT_EQ(read_file(t.file(name)), earlier) << k.name << " " << name;
      }
    }
    EXPECT_EQ(t.p.case_data.company, "ACME");
  }
}

}  // namespace
}  // namespace korva
