#include "casefile/case_dialogs.h"

#include "shell/program.h"

namespace korva {

void save_case(Program&) {}
void load_case(Program&) {}

}  // namespace korva
