#!/usr/bin/env bash
# SIGTERM, SIGHUP and SIGINT while a window is open end the program with the
# terminal restored (cursor shown, echo and canonical mode back) and every
# file in the working directory as it was.
source "$(dirname "$0")/lib.bash" "$@"
start_shell
install_data
snapshot() { (cd "$WORK/run" && ls -la --time-style=+%s.%N . && md5sum KORVA3.DTA KORVA.HLP) | grep -vE ' \.\.?$'; }
before=$(snapshot)

for sig in TERM HUP INT; do
  keys "clear; bash -c 'echo \$\$ > ../korva.pid; exec $KORVA_BIN'; echo KORVA-EXIT=\$?" Enter
  wait_for 'Press Any Key to Continue'
  keys Space
  wait_for '0 QUIT'
  keys F4  # the maker's window stays open over the main menu
  wait_for 'is developed and supported by'
  kill -s "$sig" "$(cat "$WORK/korva.pid")"
  case $sig in TERM) code=143 ;; HUP) code=129 ;; INT) code=130 ;; esac
  wait_for "KORVA-EXIT=$code"
  check_terminal_sane
  if [ "$(tmux display-message -p -t "$SESSION" '#{cursor_flag}')" != 1 ]; then
    echo "FAIL: cursor left hidden after SIG$sig" >&2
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
