#!/usr/bin/env bash
# At 80x24 KORVA runs with row 25, the key-label line, not shown, and the
# function keys still work. Below that, the request for a larger window says
# how to leave, and q or Ctrl-C ends the program with the terminal restored.
source "$(dirname "$0")/lib.bash" "$@"
start_shell
install_data
tmux resize-window -t "$SESSION" -x 80 -y 24
run_korva
wait_for 'Press Any Key to Continue'
keys Space
wait_for '[ MAIN MENU ]'
wait_for 'Menu Help Screen'
refute '0 QUIT'
keys F4
wait_for 'is developed and supported by'
keys Space
wait_gone 'is developed and supported by'
keys F10
wait_for "Enter 'X' to EXIT program"
keys x Enter
wait_for 'KORVA-EXIT=0'
check_terminal_sane

for key in q C-c; do
  run_korva
  wait_for 'Press Any Key to Continue'
  tmux resize-window -t "$SESSION" -x 80 -y 23
  wait_for 'Please make this window at least 80 columns by 24 rows.'
  wait_for 'Press q or Ctrl-C to quit.'
  keys "$key"
  wait_for 'KORVA-EXIT=0'
  check_terminal_sane
  tmux resize-window -t "$SESSION" -x 80 -y 24
done
echo "small_terminal: ok"
