// The command line: subcommands that compute cases, write new ones, convert
// them and list the gases, on standard output without the screen; messages
// go to standard error, one line each.
//
//   korva calc FILE...        each case's results (text, JSON, JSON Lines, CSV)
//   korva sweep FILE          the heater analysis over a grid of two inputs
//   korva new                 a new case with its defaults, as JSON
//   korva convert FILE        a case file as JSON, or JSON as a case file
//   korva gases               the gas table
//   korva completion          a bash completion script for all of the above
//
// A case is a case file (*.HTR) or JSON (*.json, or text starting with "{");
// "-" reads it from standard input.
#pragma once
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calc/sweep.h"

namespace korva {

// Exit statuses.
constexpr int kExitFailed = 1;  // a file, a range, a case or the output failed
constexpr int kExitUsage = 2;   // the command line itself is wrong

// Runs a command line; `args` come without the program name (the first is
// the subcommand, or an option such as --help). Relative paths are taken
// from `dir`; a case named "-" is read from `in`. Returns the exit status.
int run_command_line(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::string& dir = ".", std::istream& in = std::cin);

// FROM:TO:STEP of a sweep option. Returns nothing, and why in `fault`, for
// anything but three finite numbers with FROM <= TO and STEP > 0.
std::optional<SweepAxis> parse_sweep_axis(const std::string& text, std::string& fault);

// The bash completion script for every subcommand and option the command
// line defines.
std::string bash_completion_script();

}  // namespace korva
