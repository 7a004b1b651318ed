// Adding a user gas to the database and deleting one (F2 and F3).
#pragma once

namespace korva {

class Program;

void add_gas_screen(Program& p);
void delete_gas_screen(Program& p);

}  // namespace korva
