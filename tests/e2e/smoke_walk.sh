#!/usr/bin/env bash
# One walk of the real program through its main paths, with the terminal's
# own key sequences: the menus' bar and Esc paths, a heater analysis of the
# default natural gas through its windows with the efficiency map, a heater
# analysis from a measured flue gas O2, a case stored and, after a restart,
# retrieved. A few characteristic texts at each step; the figures and the
# paths in detail are the in-process tests' business.
source "$(dirname "$0")/lib.bash" "$@"
start_shell
install_data
open_main_menu
wait_for 'Menu Help Screen'
wait_for '2AddGas 3DelGas'

# The bar follows the arrows, Home and End.
expect_bar 'Fired Heater Analysis'
keys Down Down
expect_bar 'Liquid/Solid Fuel Combustion'
keys Up Up Up
expect_bar 'Quit Program'
keys Home
expect_bar 'Fired Heater Analysis'
keys End
expect_bar 'Quit Program'

# Esc leaves the heater menu without calculating; F2 and F3 are off in it.
keys f
wait_for '[ HEATER ANALYSIS MENU ]'
wait_for '1 HELP  2       3       4 VANT'
keys Escape
wait_gone '[ HEATER ANALYSIS MENU ]'
wait_for '2AddGas 3DelGas'
expect_bar 'Fired Heater Analysis'
refute 'FUEL ANALYSIS'

# A mode-1 heater analysis: the four result windows; F5 and Alt+5 open the
# efficiency map over the heater window, which stays until its own key.
keys f
wait_for '[ HEATER ANALYSIS MENU ]'
keys h
wait_for '[ FUEL TYPE ]'
keys g
wait_for 'FUEL GAS VOLUMETRIC PERCENTAGE INPUT'
keys Escape
wait_for 'COMBUSTION GAS (AIR) DATA'
keys Escape
wait_for 'Heater Efficiency Based on Stack Temperature'
keys Escape
wait_for 'FUEL ANALYSIS'
wait_for 'Molecular Weight of Fuel'
keys Space
wait_for 'COMBUSTION GAS (AIR) ANALYSIS'
keys Space
wait_for 'FLUE GAS ANALYSIS'
keys Space
wait_for 'FIRED HEATER ANALYSIS'
wait_for 'Heater Eff. [%]'
wait_for '5  MAP'
keys F5
wait_for 'EFFICIENCY MAP'
wait_for 'Excess Air [%]'
# The legend in the terminal's own glyphs: the case's curve in half blocks,
# the point a diamond; the axis up to 100 % excess air.
wait_for '▀▀▀ 600 F'
wait_for '♦ This case:'
wait_for '90  100'
refute 'Heater Eff. [%]'
keys Space
wait_gone 'EFFICIENCY MAP'
wait_for 'Heater Eff. [%]'
keys M-5
wait_for 'EFFICIENCY MAP'
keys Escape
wait_gone 'EFFICIENCY MAP'
keys Space
wait_for '[ MAIN MENU ]'
refute '5  MAP'
expect_bar 'Fired Heater Analysis'

# Mode 5: the excess air found from 3 % O2 dry (15 % for natural gas).
keys f
wait_for 'Measured Flue Gas & Stack Temp'
keys m
wait_for '[ FUEL TYPE ]'
keys g
wait_for 'FUEL GAS VOLUMETRIC PERCENTAGE INPUT'
keys Escape
wait_for 'COMBUSTION GAS (AIR) DATA'
keys Escape
wait_for 'Heater Efficiency Based on Measured Flue Gas'
# The stack field holds the 600 F of the run before: erase it, then 350.
keys BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace 3 5 0 Enter
wait_for 'Enter the O2 of the flue'
keys 3 Escape
wait_for 'FUEL ANALYSIS'
keys Space
wait_for 'COMBUSTION GAS (AIR) ANALYSIS'
keys Space
wait_for 'FLUE GAS ANALYSIS'
wait_for 'Water Dew Point [F]'
keys Space
wait_for 'Flue Gas O2 [%], Dry'
wait_for ' 15.04 from O2'
keys Space
wait_for '[ MAIN MENU ]'

# A case stored under a name, then the program left by F10.
keys s
wait_for 'Project Title'
keys -l 'ACME REFINING'
keys Escape
wait_for 'File Name to be Saved'
keys -l 'case1'
keys Enter
wait_for '[ MAIN MENU ]'
keys F10
wait_for "Enter 'X' to EXIT program"
keys x Enter
wait_for 'KORVA-EXIT=0'
[ -f "$WORK/run/case1.HTR" ] || { echo "FAIL: case1.HTR not written" >&2; ls "$WORK/run" >&2; exit 1; }

# A new run retrieves it: its title is back on the project screen.
open_main_menu
keys r
wait_for 'File Name to be Loaded'
wait_for 'case1'
keys -l 'case1'
keys Enter
wait_for '[ MAIN MENU ]'
keys s
wait_for 'ACME REFINING'
keys Escape
wait_for 'File Name to be Saved'
keys Escape
wait_for '[ MAIN MENU ]'
expect_bar 'Store Data File'

# Esc on the main menu opens it again on its first item; Q quits.
keys Escape
expect_bar 'Fired Heater Analysis'
keys Q
wait_for 'KORVA-EXIT=0'
check_terminal_sane
echo "smoke_walk: ok"
