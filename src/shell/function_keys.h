// The program's function keys, in one table: F1 (help), F4 (maker) and F10
// (quit) for the whole run, F2 (add a gas) and F3 (delete a gas) while the
// main menu waits. Trapping a key also puts its label on row 25.
#pragma once

namespace korva {

class Program;

enum class KeyScope { whole_run, main_menu };

// Traps the keys of a scope, or lets them go.
void set_function_keys(Program& p, KeyScope scope = KeyScope::whole_run);
void clear_function_keys(Program& p, KeyScope scope);

// The F1 handler: reads the page of the current help topic afresh and shows
// it. A help file that cannot be read is reported in the error window, and
// the interrupted screen then goes on.
void help_key(Program& p);

}  // namespace korva
