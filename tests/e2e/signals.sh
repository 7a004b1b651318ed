#!/usr/bin/env bash
# Every signal that ends the program, while a window is open, leaves the
# terminal restored (alternate screen left, cursor shown, echo and canonical
# mode back) and every file in the working directory as it was. SIGTERM,
# SIGHUP and SIGINT end it cleanly; the others end it as they would any
# program, with the terminal given back first.
source "$(dirname "$0")/lib.bash" "$@"
start_shell
install_data
snapshot() { (cd "$WORK/run" && ls -la --time-style=+%s.%N . && md5sum KORVA3.DTA KORVA.HLP) | grep -vE ' \.\.?$'; }
before=$(snapshot)

for sig in TERM HUP INT QUIT PIPE USR1 USR2 ALRM; do
  # No core file from SIGQUIT in the working directory.
  keys "clear; bash -c 'ulimit -c 0; echo \$\$ > ../korva.pid; exec $KORVA_BIN'; echo KORVA-EXIT=\$?" Enter
  wait_for 'Press Any Key to Continue'
  keys Space
  wait_for '0 QUIT'
  keys F4  # the maker's window stays open over the main menu
  wait_for 'is developed and supported by'
  kill -s "$sig" "$(cat "$WORK/korva.pid")"
  wait_for "KORVA-EXIT=$((128 + $(kill -l "$sig")))"
  check_terminal_sane
  if [ "$(tmux display-message -p -t "$SESSION" '#{alternate_on} #{cursor_flag}')" != "0 1" ]; then
    echo "FAIL: alternate screen kept or cursor left hidden after SIG$sig" >&2
    exit 1
  fi
  after=$(snapshot)
  if [ "$before" != "$after" ]; then
    echo "FAIL: files changed after SIG$sig" >&2
    diff <(echo "$before") <(echo "$after") >&2
    exit 1
  fi
done
echo "signals: ok"
