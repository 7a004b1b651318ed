#!/usr/bin/env bash
# The menus in a real terminal: the bar moves with the arrows, Home and End,
# first letters choose at once, Esc backs out without calculating, results
# before a calculation are a plain message, an error in an item brings the
# main menu back with its bar on that item, and "Q" quits.
source "$(dirname "$0")/lib.bash" "$@"

start_shell
install_data
run_korva
wait_for 'Press Any Key to Continue'
# The help-file warning (when the help file is missing) and the logo.
for i in 1 2 3; do
  screen_text | grep -qF '[ MAIN MENU ]' && break
  keys Space
  sleep 0.3
done
wait_for '[ MAIN MENU ]'
wait_for 'Menu Help Screen'
wait_for '2AddGas 3DelGas'
expect_bar 'Fired Heater Analysis'

keys Down Down
expect_bar 'Liquid/Solid Fuel Combustion'
keys Up Up Up
expect_bar 'Quit Program'
keys Home
expect_bar 'Fired Heater Analysis'
keys End
expect_bar 'Quit Program'

# A sub-menu by its first letter: F2 and F3 are off while it is up.
keys f
wait_for '[ HEATER ANALYSIS MENU ]'
expect_bar 'Htr. Eff. Based on Stack Temp'
wait_for '1 HELP  2       3       4 VANT'
keys Up Up
expect_bar 'Measured Flue O2 & Stack Temp'
# Esc goes back to the main menu and calculates nothing.
keys Escape
wait_gone '[ HEATER ANALYSIS MENU ]'
wait_for '[ MAIN MENU ]'
wait_for '2AddGas 3DelGas'
expect_bar 'Fired Heater Analysis'
refute 'PROGRAM ERROR WINDOW'
refute 'FUEL ANALYSIS'

keys v
wait_for 'No results yet: run a calculation first'
refute 'PROGRAM ERROR WINDOW'
keys Space
wait_for '[ MAIN MENU ]'
expect_bar 'View Results on Screen'

# A damaged case file: the error window, then the bar on the item.
printf 'not a case\r\n' > "$WORK/run/BAD.HTR"
keys r
wait_for 'File Name to be Loaded'
keys B A D Enter
wait_for 'PROGRAM ERROR WINDOW'
wait_for 'BAD.HTR'
keys Space
wait_for '[ MAIN MENU ]'
expect_bar 'Retrieve Data File'

# Esc closes the main menu and opens it again on its first item.
keys Escape
expect_bar 'Fired Heater Analysis'

keys Q
wait_for 'KORVA-EXIT=0'
check_terminal_sane
echo "menus: ok"
