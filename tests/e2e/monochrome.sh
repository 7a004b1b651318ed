#!/usr/bin/env bash
# In monochrome (NO_COLOR set, or a terminal without colours) the first
# letters of the menu items stay apart from the items' text: underlined,
# where the text around them is not.
source "$(dirname "$0")/lib.bash" "$@"
start_shell
install_data
for setting in NO_COLOR=1 TERM=vt100; do
  run_korva "$setting"
  wait_for 'Press Any Key to Continue'
  keys Space
  wait_for '[ MAIN MENU ]'
  wait_for 'Menu Help Screen'
  # The letter underlined, and the attributes changing between it and the text.
  if ! tmux capture-pane -p -e -t "$SESSION" |
      grep -qP '\e\[([0-9]+;)*4(;[0-9]+)*mQ(\e\[[0-9;]*m)+uit Program'; then
    echo "FAIL: first letter not set apart ($setting)" >&2
    tmux capture-pane -p -e -t "$SESSION" | grep -F 'uit Program' | cat -v >&2
    exit 1
  fi
  keys Q
  wait_for 'KORVA-EXIT=0'
done
echo "monochrome: ok"
