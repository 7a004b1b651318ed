// The program's function keys, in one table: F1 (help), F4 (maker) and F10
// (quit) for the whole run, F2 (add a gas), F3 (delete a gas) and F6 (US or
// SI units, its label showing the system in force) while the main menu
// waits, F5 (the efficiency map) while the heater result window waits.
// Trapping a key also puts its label on row 25.
#pragma once

namespace korva {

class Program;

enum class KeyScope { whole_run, main_menu, heater_results };

// Traps the keys of a scope, or lets them go.
void set_function_keys(Program& p, KeyScope scope = KeyScope::whole_run);
void clear_function_keys(Program& p, KeyScope scope);

// Traps the keys of a scope for as long as it lives.
class [[nodiscard]] ScopedFunctionKeys {
 public:
  ScopedFunctionKeys(Program& p, KeyScope scope) : p_(p), scope_(scope) {
    set_function_keys(p_, scope_);
  }
  ~ScopedFunctionKeys() { clear_function_keys(p_, scope_); }
  ScopedFunctionKeys(const ScopedFunctionKeys&) = delete;
  ScopedFunctionKeys& operator=(const ScopedFunctionKeys&) = delete;

 private:
  Program& p_;
  KeyScope scope_;
};

// The F1 handler: reads the page of the help topic in force afresh and shows
// it. A help file that cannot be read is reported in the error window, and
// the interrupted screen then goes on.
void help_key(Program& p);
// The F6 handler: the other unit system, stored in the settings file (one
// that cannot be written is said in a message; the system holds for the run).
void units_key(Program& p);

}  // namespace korva
