#!/usr/bin/env bash
# Start-up shows the logo, the banner and the key-label line; F10 and x quit
# and give the shell back with a sane terminal.
source "$(dirname "$0")/lib.bash" "$@"
start_shell
install_data
run_korva
wait_for 'Combustion and Fired Heater Analysis'
wait_for 'Press Any Key to Continue'
keys Space
wait_for 'VANT ENGINEERING'
wait_for 'KORVA:  COMBUSTION AND FIRED HEATER ANALYSIS'
wait_for '1 HELP  2'
wait_for '0 QUIT'
# The question takes typed characters only: Tab and Alt+x are not x, and
# an answer other than x continues the program.
keys F10
wait_for "Enter 'X' to EXIT program"
keys Tab M-x Enter
wait_gone "Enter 'X' to EXIT program"
refute 'KORVA-EXIT'
keys F10
wait_for "Enter 'X' to EXIT program"
keys x Enter
wait_for 'KORVA-EXIT=0'
check_terminal_sane
echo "startup_quit: ok"
