#!/usr/bin/env bash
# A case stored under a name survives a restart of the program: retrieving it
# brings the stored project title back on the next project screen.
source "$(dirname "$0")/lib.bash" "$@"
start_at_main_menu
keys s
wait_for 'Project Title'
keys -l 'ACME REFINING'
keys Escape
wait_for 'File Name to be Saved'
keys -l 'case1'
keys Enter
wait_for '[ MAIN MENU ]'
keys q
wait_for 'KORVA-EXIT=0'
[ -f "$WORK/run/case1.HTR" ] || { echo "FAIL: case1.HTR not written" >&2; ls "$WORK/run" >&2; exit 1; }

run_korva
wait_for 'Press Any Key to Continue'
keys Space
wait_for '[ MAIN MENU ]'
keys r
wait_for 'File Name to be Loaded'
wait_for 'case1'
keys -l 'case1'
keys Enter
wait_for '[ MAIN MENU ]'
keys s
wait_for 'Project Title'
wait_for 'ACME REFINING'
keys Escape
wait_for 'File Name to be Saved'
keys Escape
wait_for '[ MAIN MENU ]'
keys q
wait_for 'KORVA-EXIT=0'
check_terminal_sane
echo "case_store_retrieve: ok"
