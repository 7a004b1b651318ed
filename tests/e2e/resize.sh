#!/usr/bin/env bash
# The terminal shrunk below 80x25 in the middle of a field edit shows a
# request for a larger window and refuses keys; grown again, the screen comes
# back and the edit goes on with what was typed before.
source "$(dirname "$0")/lib.bash" "$@"
start_shell
install_data
run_korva
wait_for 'Press Any Key to Continue'
keys Space
wait_for '2AddGas 3DelGas'
keys F2
wait_for 'INPUT NEW GAS TITLES'
keys P R O P A
wait_for 'PROPA'

tmux resize-window -t "$SESSION" -x 60 -y 20
wait_for 'Please make this window at least 80 columns by 24 rows.'
wait_for 'It is now 60 by 20.'
keys X Y Z  # refused while the screen cannot be seen
sleep 0.3
tmux resize-window -t "$SESSION" -x 80 -y 25
wait_for 'INPUT NEW GAS TITLES'
refute 'Please make this window'
wait_for 'PROPA'
refute 'XYZ'

keys D I E N E Down C 3 H 4 Escape
# The properties window is open under the titles from the start; Esc and
# a digit sent together would be Alt+digit.
wait_gone 'INPUT NEW GAS TITLES'
keys 4 4 . 0 9 7 Down 1 Escape
wait_for '[ MAIN MENU ]'
grep -qx '"PROPADIENE"' <(tr -d '\r' < "$WORK/run/KORVA3.DTA") || {
  echo "FAIL: the gas was not stored as PROPADIENE" >&2
  exit 1
}
keys F10
wait_for "Enter 'X' to EXIT program"
keys x Enter
wait_for 'KORVA-EXIT=0'
echo "resize: ok"
