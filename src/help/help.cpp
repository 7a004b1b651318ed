#include "help/help.h"

#include <fstream>

#include "shell/program.h"

namespace korva {

void help_key(Program&) {}

bool help_file_exists(const Program& p) { return std::ifstream(p.path("KORVA.HLP")).good(); }

}  // namespace korva
