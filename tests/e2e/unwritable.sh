#!/usr/bin/env bash
# Files that cannot be written: adding a gas or storing a case shows the
# error window and returns to the main menu; the case typed before survives
# and is stored once the obstacle is gone. No temporary file is left.
source "$(dirname "$0")/lib.bash" "$@"
start_shell
install_data
keys "clear; bash -c 'echo \$\$ > ../korva.pid; exec $KORVA_BIN'; echo KORVA-EXIT=\$?" Enter
wait_for 'Press Any Key to Continue'
keys Space
wait_for '2AddGas 3DelGas'

# Root writes through permission bits: a directory in the way stops the
# write for everyone (where the new gas file is written before it is
# renamed into place, and where the case would go).
dta_before=$(md5sum < "$WORK/run/KORVA3.DTA")
mkdir "$WORK/run/KORVA3.DTA.$(cat "$WORK/korva.pid").tmp" "$WORK/run/CASE.HTR"

keys F2
wait_for 'INPUT NEW GAS TITLES'
keys B U T E N E Down C 4 Escape
# The properties window is open under the titles from the start; Esc and
# a digit sent together would be Alt+digit.
wait_gone 'INPUT NEW GAS TITLES'
keys 5 8 Escape
wait_for 'PROGRAM ERROR WINDOW'
wait_for 'KORVA3.DTA: cannot create a'
keys Space
wait_for '[ MAIN MENU ]'

keys S
wait_for 'Company'
keys A C M E Escape
wait_for 'File Name to be Saved'
keys C A S E Enter
wait_for 'PROGRAM ERROR WINDOW'
wait_for 'CASE.HTR'
keys Space
wait_for '[ MAIN MENU ]'
refute 'PROGRAM ERROR WINDOW'

rmdir "$WORK/run/CASE.HTR"
keys S
wait_for 'Company'
keys Escape
wait_for 'File Name to be Saved'
keys C A S E Enter
wait_for '[ MAIN MENU ]'
for i in $(seq 1 100); do [ -f "$WORK/run/CASE.HTR" ] && break; sleep 0.05; done
grep -q '^"ACME"' "$WORK/run/CASE.HTR" || { echo "FAIL: the case was not kept" >&2; exit 1; }

keys F10
wait_for "Enter 'X' to EXIT program"
keys x Enter
wait_for 'KORVA-EXIT=0'
rmdir "$WORK/run/KORVA3.DTA.$(cat "$WORK/korva.pid").tmp"
[ "$(md5sum < "$WORK/run/KORVA3.DTA")" = "$dta_before" ] || { echo "FAIL: KORVA3.DTA changed" >&2; exit 1; }
leftover=$(ls "$WORK/run" | grep '\.tmp$' || true)
[ -z "$leftover" ] || { echo "FAIL: temporary files left: $leftover" >&2; exit 1; }
echo "unwritable: ok"
