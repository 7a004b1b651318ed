#include "gasdb/gas_screens.h"

#include "shell/program.h"

namespace korva {

void add_gas_screen(Program&) {}
void delete_gas_screen(Program&) {}

}  // namespace korva
