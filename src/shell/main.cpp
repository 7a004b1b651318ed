// Program entry: one terminal and one Program for the whole run. The
// terminal is restored before any message goes to stderr.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "shell/program.h"
#include "ui/curses_console.h"

int main() {
  // Keys come from standard input and the screen goes to standard output;
  // with either redirected the user could neither see nor steer the program.
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    std::fprintf(stderr, "korva: KORVA is a full-screen program: run it with its input and output on a terminal.\n");
    return 1;
  }
  int exit_code = 0;
  std::string failure;
  try {
    korva::CursesConsole console;
    korva::Program program(console, ".");
    program.run();
  } catch (const korva::QuitProgram& quit) {
    exit_code = quit.exit_code;
  } catch (const std::exception& e) {
    failure = e.what();
    exit_code = 1;
  }
  if (!failure.empty()) std::fprintf(stderr, "korva: %s\n", failure.c_str());
  return exit_code;
}
