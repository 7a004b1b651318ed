#!/usr/bin/env bash
# Without a terminal on both sides (input from /dev/null, output into a
# pipe) KORVA says so in one line on stderr and exits 1 at once: the
# terminal keeps its modes and the working directory stays empty.
source "$(dirname "$0")/lib.bash" "$@"
start_shell
for way in input output; do
  case $way in
    input) keys "clear; $KORVA_BIN </dev/null 2>../stderr.txt; echo KORVA-EXIT=\$?" Enter ;;
    output) keys "clear; $KORVA_BIN 2>../stderr.txt | cat; echo KORVA-EXIT=\${PIPESTATUS[0]}" Enter ;;
  esac
  wait_for 'KORVA-EXIT=1'
  if [ "$(wc -l < "$WORK/stderr.txt")" != 1 ] || ! grep -q 'terminal' "$WORK/stderr.txt"; then
    echo "FAIL: expected one line about the terminal on stderr ($way), got:" >&2
    cat "$WORK/stderr.txt" >&2
    exit 1
  fi
  if [ -n "$(ls -A "$WORK/run")" ]; then
    echo "FAIL: files written without a terminal ($way):" >&2
    ls -A "$WORK/run" >&2
    exit 1
  fi
  check_terminal_sane
done
echo "not_a_terminal: ok"
