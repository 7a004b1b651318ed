// The command line: "korva calc" and "korva sweep" run stored cases through
// the calculations and print their results on standard output, without the
// screen; messages go to standard error, one line each.
#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calc/sweep.h"

namespace korva {

// Exit statuses.
constexpr int kExitFailed = 1;  // a file, a range or a case could not be computed
constexpr int kExitUsage = 2;   // the command line itself is wrong

// Runs a command line; `args` come without the program name (the first is
// the subcommand, or an option such as --help). Relative paths are taken
// from `dir`. Returns the exit status.
int run_command_line(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::string& dir = ".");

// FROM:TO:STEP of a sweep option. Returns nothing, and why in `fault`, for
// anything but three finite numbers with FROM <= TO and STEP > 0.
std::optional<SweepAxis> parse_sweep_axis(const std::string& text, std::string& fault);

}  // namespace korva
