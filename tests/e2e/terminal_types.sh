#!/usr/bin/env bash
# TERM=ansi says the terminal wraps to the next row as soon as a row's last
# column is written; tmux, like an xterm, wraps only at the next character.
# The screens still come out whole and in place: the banner's top row is
# there, the menu rows are not repeated, and every screen reads as it does
# under a TERM that tmux matches.
source "$(dirname "$0")/lib.bash" "$@"
start_shell
install_data

# The logo, the main menu and a data entry screen as they read.
screens() {
  run_korva "$@"
  wait_for 'Press Any Key to Continue'
  screen_text
  keys Space
  wait_for '0 QUIT'
  screen_text
  keys g
  wait_for 'FUEL GAS VOLUMETRIC PERCENTAGE INPUT'
  screen_text
  keys F10
  wait_for "Enter 'X' to EXIT program"
  keys x Enter
  wait_for 'KORVA-EXIT=0'
}

reference=$(screens TERM=xterm LANG=C)
keys clear Enter
got=$(screens TERM=ansi LANG=C)
menu=$(printf '%s\n' "$got" | sed -n '26,50p')
if [ "$(printf '%s\n' "$menu" | sed -n 1p)" != "+$(printf '=%.0s' $(seq 1 78))+" ] ||
   ! printf '%s\n' "$menu" | sed -n 2p | grep -qF 'VANT ENGINEERING'; then
  echo "FAIL: the banner's top rows are not on rows 1 and 2" >&2
  printf '%s\n' "$menu" >&2
  exit 1
fi
for item in 'Fired Heater Analysis' 'Quit Program'; do
  if [ "$(printf '%s\n' "$menu" | grep -cF "$item")" != 1 ]; then
    echo "FAIL: the menu row '$item' is not shown once" >&2
    printf '%s\n' "$menu" >&2
    exit 1
  fi
done
if [ "$got" != "$reference" ]; then
  echo "FAIL: the screens under TERM=ansi differ from those under TERM=xterm" >&2
  diff <(printf '%s\n' "$reference") <(printf '%s\n' "$got") >&2
  exit 1
fi
echo "terminal_types: ok"
