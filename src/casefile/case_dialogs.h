// Storing and retrieving a case through its dialogs.
#pragma once

namespace korva {

class Program;

void save_case(Program& p);
void load_case(Program& p);

}  // namespace korva
