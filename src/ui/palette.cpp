/*
 * Maps each Role to a foreground/background pair through one table indexed by the role's value,
 * and packs pairs into attribute bytes. A compile-time check keeps the table in step with the
 * enum, which is what lets colour() index it directly.
 */
#include "ui/palette.h"

#include <array>

namespace korva {

namespace {

struct PaletteEntry {
  Role role;
  Colour colour;
};

// Foreground/background; 16 + c is colour c blinking. In the order of Role.
constexpr PaletteEntry kPalette[] = {
    {Role::normal, {7, 1}},
    {Role::field_editing, {1, 7}},
    {Role::key_label, {1, 7}},
    {Role::shadow, {8, 0}},
    {Role::black_shadow, {0, 0}},
    {Role::footer, {31, 1}},
    {Role::entry_text, {7, 1}},
    {Role::entry_border, {7, 2}},
    {Role::entry_title, {15, 1}},
    {Role::extra_help_border, {7, 5}},
    {Role::question, {0, 3}},
    {Role::message_border, {7, 4}},
    {Role::result_text, {15, 1}},
    {Role::result_border, {15, 2}},
    {Role::help, {0, 2}},
    {Role::help_footer, {16, 2}},
    {Role::error_text, {7, 4}},
    {Role::error_border, {0, 3}},
    {Role::menu_text, {15, 1}},
    {Role::menu_border, {14, 2}},
    {Role::menu_title, {14, 1}},
    {Role::menu_bar, {1, 15}},
    {Role::menu_letter, {15, 5}},
    {Role::menu_disabled, {8, 1}},
    {Role::menu_disabled_mono, {0, 0}},
    {Role::popup_menu_border, {15, 4}},
    {Role::dialog_text, {15, 1}},
    {Role::dialog_border, {14, 2}},
    {Role::dialog_title, {15, 4}},
    {Role::dialog_help_border, {14, 1}},
    {Role::file_list, {7, 1}},
    {Role::print_border, {15, 2}},
    {Role::banner_text, {15, 1}},
    {Role::banner_border, {7, 4}},
    {Role::logo_footer, {23, 1}},
    {Role::maker_text, {7, 4}},
    {Role::maker_border, {15, 4}},
    {Role::maker_title, {0, 3}},
    {Role::maker_footer, {31, 4}},
};

// Fails at the first entry out of position; the final count test catches a table that ends before
// the last role.
constexpr bool in_role_order() {
  int i = 0;
  for (const PaletteEntry& e : kPalette)
    if (static_cast<int>(e.role) != i++) return false;
  return i == static_cast<int>(Role::maker_footer) + 1;
}
static_assert(in_role_order(), "one palette entry per role, in the order of Role");

}  // namespace

int color_attr(int foreground, int background) {
  // A blinking foreground of 16 or more spills 16 into the background nibble; adding 112 turns
  // that into the blink bit. Example: 31 on 1 gives 16+31 = 47, plus 112 = 159 (0x9F): blink,
  // background 1, foreground 15. The mask keeps one byte when the background is 8 or more.
  int attr = background * 16 + foreground;
  if (foreground > 15) attr += 112;
  return attr & 0xFF;
}

// Valid only because the static_assert above ties position to role value.
Colour colour(Role role) { return kPalette[static_cast<int>(role)].colour; }

int attr(Role role) {
  const Colour c = colour(role);
  return color_attr(c.fg, c.bg);
}

}  // namespace korva
