#!/usr/bin/env bash
# Heater efficiency from a measured flue gas O2: the heater menu's fifth item
# through the fuel, air and heater screens (an O2 above that of air is refused
# and mended) to the heater window with the excess air found from the O2.
source "$(dirname "$0")/lib.bash" "$@"
start_at_main_menu

keys f
wait_for '[ HEATER ANALYSIS MENU ]'
wait_for 'Measured Flue O2 & Stack Temp'
keys m
wait_for '[ FUEL TYPE ]'
keys g
wait_for 'FUEL GAS VOLUMETRIC PERCENTAGE INPUT'
keys Escape
wait_for 'COMBUSTION GAS (AIR) DATA'
keys Escape
wait_for 'Heater Efficiency Based on Flue Gas O2'
keys 3 5 0 Enter
wait_for 'Enter the O2 of the flue'
keys 2 5 Escape
wait_for 'Flue gas O2 must be at least 0 and'
keys Space
wait_gone 'Flue gas O2 must be at least 0 and'
keys BSpace BSpace 3 Escape
wait_for 'FUEL ANALYSIS'
keys Space
wait_for 'COMBUSTION GAS (AIR) ANALYSIS'
keys Space
wait_for 'FLUE GAS ANALYSIS'
wait_for 'Water Dew Point [F]'
wait_for 'none: the fuel holds no sulfur'
keys Space
wait_for 'FIRED HEATER ANALYSIS'
wait_for 'Flue Gas O2 [%], Dry'
# 3 % O2 dry is 15 % excess air for natural gas.
wait_for ' 15.03 from O2'
wait_for '  3.00'
refute 'WARNING'
keys Space
wait_for '[ MAIN MENU ]'
expect_bar 'Fired Heater Analysis'
keys q
wait_for 'KORVA-EXIT=0'
check_terminal_sane
echo "flue_o2_mode: ok"
