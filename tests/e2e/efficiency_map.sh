#!/usr/bin/env bash
# A mode-1 heater analysis of the default natural gas: F5 on the heater
# result window opens the efficiency map, any key closes it and the result
# window is back until its own key; Alt+5 does the same.
source "$(dirname "$0")/lib.bash" "$@"
start_at_main_menu
heater_analysis_with_defaults g 'FUEL GAS VOLUMETRIC PERCENTAGE INPUT'
keys Space
# The heater window (its title is in the banner too; a label is its own).
wait_for 'Heater Eff. [%]'
wait_for '5  MAP'

keys F5
wait_for 'EFFICIENCY MAP'
wait_for 'Excess Air [%]'
wait_for '600 F'
refute 'Heater Eff. [%]'
keys Space
wait_gone 'EFFICIENCY MAP'
wait_for 'Heater Eff. [%]'

keys M-5
wait_for 'EFFICIENCY MAP'
keys Escape
wait_gone 'EFFICIENCY MAP'
wait_for 'Heater Eff. [%]'
keys Space
wait_for '[ MAIN MENU ]'
refute '5  MAP'
expect_bar 'Fired Heater Analysis'
keys q
wait_for 'KORVA-EXIT=0'
check_terminal_sane
echo "efficiency_map: ok"
