#include "shell/menus.h"

#include "shell/program.h"

namespace korva {

void init_menus(Program& p) { p.menus = MenuState{}; }

// Until the menus exist the main loop waits here for keys.
void main_menu(Program& p) {
  p.shell.help_topic = 10;
  p.ui.wait_key();
}

}  // namespace korva
