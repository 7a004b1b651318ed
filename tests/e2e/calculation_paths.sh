#!/usr/bin/env bash
# "Gas Fuel Combustion" with Esc through both input screens shows the three
# result windows in order and comes back with the bar on its item; a mode-1
# heater analysis of the typical coal shows the heater window.
source "$(dirname "$0")/lib.bash" "$@"
start_at_main_menu

keys g
wait_for 'FUEL GAS VOLUMETRIC PERCENTAGE INPUT'
keys Escape
wait_for 'COMBUSTION GAS (AIR) DATA'
keys Escape
wait_for 'FUEL ANALYSIS'
wait_for 'Molecular Weight of Fuel'
keys Space
wait_for 'COMBUSTION GAS (AIR) ANALYSIS'
keys Space
wait_for 'FLUE GAS ANALYSIS'
keys Space
wait_for '[ MAIN MENU ]'
expect_bar 'Gas Fuel Combustion'
keys F10
wait_for "Enter 'X' to EXIT program"
keys x Enter
wait_for 'KORVA-EXIT=0'

# A fresh run: the solid fuel screen starts empty and defaults to the coal.
open_main_menu
heater_analysis_with_defaults s 'FUEL WEIGHT PERCENTAGE INPUT'
keys Space
wait_for 'FIRED HEATER ANALYSIS'
keys Space
wait_for '[ MAIN MENU ]'
expect_bar 'Fired Heater Analysis'
keys q
wait_for 'KORVA-EXIT=0'
check_terminal_sane
echo "calculation_paths: ok"
