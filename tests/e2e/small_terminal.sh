#!/usr/bin/env bash
# At 80x24 KORVA runs with row 25, the key-label line, not shown, and the
# function keys still work. Below that, the request for a larger window says
# how to leave, wrapped to the width there is, and q or Ctrl-C ends the
# program with the terminal restored.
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
# The request wraps to the width there is: narrow windows show all of it,
# the smallest at least how to quit.
joined() { screen_text | sed 's/^ *//; s/ *$//' | grep -v '^$' | tr '\n' ' ' | sed 's/ $//'; }
run_korva
wait_for 'Press Any Key to Continue'
for size in 55x20 40x12 20x8 12x5; do
  cols=${size%x*} rows=${size#*x}
  tmux resize-window -t "$SESSION" -x "$cols" -y "$rows"
  want="Please make this window at least 80 columns by 24 rows. It is now $cols by $rows. Press q or Ctrl-C to quit."
  [ "$size" = 12x5 ] && want="Please make this window Press q or Ctrl-C to quit."
  for i in $(seq 1 100); do [ "$(joined)" = "$want" ] && break; sleep 0.05; done
  if [ "$(joined)" != "$want" ]; then
    echo "FAIL: at $size the request reads: $(joined)" >&2
    screen_text >&2
    exit 1
  fi
done
keys q
wait_for 'KORVA-EXIT=0'
tmux resize-window -t "$SESSION" -x 80 -y 25
check_terminal_sane
echo "small_terminal: ok"
