#!/usr/bin/env bash
# Every way out (F10 then x, "Quit Program", SIGTERM) leaves a clear screen,
# also on terminals without an alternate screen: the Linux console, a VT100.
source "$(dirname "$0")/lib.bash" "$@"
start_shell
install_data
for term in linux vt100; do
  for way in f10 quit_item sigterm; do
    keys "clear; bash -c 'echo \$\$ > ../korva.pid; TERM=$term exec $KORVA_BIN'; echo KORVA-EXIT=\$?" Enter
    wait_for 'Press Any Key to Continue'
    keys Space
    wait_for '[ MAIN MENU ]'
    wait_for 'Menu Help Screen'
    code=0
    case $way in
      f10)
        keys F10
        wait_for "Enter 'X' to EXIT program"
        keys x Enter
        ;;
      quit_item) keys Q ;;
      sigterm)
        kill -TERM "$(cat "$WORK/korva.pid")"
        code=143
        ;;
    esac
    wait_for "KORVA-EXIT=$code"
    expect_only_lines "KORVA-EXIT=$code" 'PROMPT$'
  done
done
echo "clear_on_exit: ok"
