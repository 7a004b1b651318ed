#!/usr/bin/env bash
# SI units in the real program: F6 on the main menu switches to SI (its label
# and the banner say so), a gas heater case typed in C shows C and MW in the
# heater window, Alt+6 switches back and forth, and the next run starts in
# the system left, from the settings file in the working directory.
source "$(dirname "$0")/lib.bash" "$@"
start_shell
install_data
open_main_menu
wait_for '6  US  '
refute 'SI units'

keys F6
wait_for '6  SI  '
wait_for ' SI units '
[ "$(cat "$WORK/run/KORVA.CFG")" = "units=SI" ] || { echo "FAIL: KORVA.CFG holds: $(cat "$WORK/run/KORVA.CFG")" >&2; exit 1; }
keys M-6
wait_for '6  US  '
wait_gone ' SI units '
keys M-6
wait_for '6  SI  '

# A mode-1 gas heater case: air at 25 C, the stack at 300 C.
keys f
wait_for '[ HEATER ANALYSIS MENU ]'
keys h
wait_for '[ FUEL TYPE ]'
keys g
wait_for 'FUEL GAS VOLUMETRIC PERCENTAGE INPUT'
keys Escape
wait_for 'Temp of Comb Gas (Air) [°C]'
wait_for 'Absolute Pressure [kPa]'
keys Down Down Down Down 2 5 Escape
wait_for 'Stack Temperature [°C]'
wait_for 'Heat Liberated [MW]'
wait_for 'Default = 315.6 [°C]'
keys 3 0 0 Escape
wait_for 'FUEL ANALYSIS'
wait_for 'Lower Heating Value [MJ/Nm3]'
keys Space
wait_for 'COMBUSTION GAS (AIR) ANALYSIS'
wait_for 'Temp of Gas [°C]               25.00'
keys Space
wait_for 'FLUE GAS ANALYSIS'
keys Space
wait_for 'FIRED HEATER ANALYSIS'
wait_for 'Heat Liberated [MW]'
wait_for 'Stack Temperature [°C]:      300.000'
wait_for '[Nm3/h]'
keys Space
wait_for '[ MAIN MENU ]'
keys F10
wait_for "Enter 'X' to EXIT program"
keys x Enter
wait_for 'KORVA-EXIT=0'

# Started again: still SI.
open_main_menu
wait_for '6  SI  '
wait_for ' SI units '
keys Q
wait_for 'KORVA-EXIT=0'
check_terminal_sane
echo "si_units: ok"
