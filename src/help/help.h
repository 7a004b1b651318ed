// Context help: the F1 handler and the help page it shows.
#pragma once
#include <array>
#include <string>

namespace korva {

class Program;

struct HelpState {
  std::array<std::string, 21> help_line{};  // 1..20: the page read last
};

// The F1 handler: shows the help page of the current help topic.
void help_key(Program& p);
// True when the help file can be found.
bool help_file_exists(const Program& p);

}  // namespace korva
