# Helpers for the end-to-end tests: the real binary runs in a bash inside a
# detached tmux session of 80x25 on a private tmux server.
# Usage in a test: source lib.bash "$@"; start_shell; run_korva; ...
set -euo pipefail
KORVA_BIN=$(readlink -f "$1")
DATA_DIR=$(readlink -f "$2")
WORK=$(mktemp -d)
SESSION=korva-e2e
export TMUX_TMPDIR="$WORK/tmux"
mkdir -p "$TMUX_TMPDIR"
# The shell in the session may still write into $WORK (its history) while the
# server goes down, so the removal is retried.
cleanup() {
  tmux kill-server 2>/dev/null || true
  local i
  for i in 1 2 3 4 5 6 7 8 9 10; do
    rm -rf "$WORK" 2>/dev/null && return 0
    sleep 0.1
  done
  rm -rf "$WORK" || true
}
trap cleanup EXIT

start_shell() {
  mkdir -p "$WORK/run"
  tmux new-session -d -s "$SESSION" -x 80 -y 25 -c "$WORK/run" \
    "env -i HOME=$WORK HISTFILE=/dev/null TERM=tmux-256color LANG=C.UTF-8 PATH=/usr/bin:/bin PS1='PROMPT\$ ' bash --norc --noprofile"
  tmux set-option -t "$SESSION" -g escape-time 0 >/dev/null
  wait_for 'PROMPT$'
}

# Copies the shipped data files into the working directory.
install_data() { cp "$DATA_DIR"/KORVA3.DTA "$DATA_DIR"/KORVA.HLP "$WORK/run/" 2>/dev/null || true; }

# Starts KORVA in the shell; arguments are environment settings for it
# (run_korva TERM=vt100 NO_COLOR=1).
run_korva() { keys "clear; $* $KORVA_BIN; echo KORVA-EXIT=\$?" Enter; }

# Starts KORVA (again) in the working directory and passes the title screen:
# the main menu waits.
open_main_menu() {
  run_korva
  wait_for 'Press Any Key to Continue'
  keys Space
  wait_for '[ MAIN MENU ]'
}

screen_text() { tmux capture-pane -p -t "$SESSION"; }

# Waits until the screen shows the text (fixed string), up to 10 s.
wait_for() {
  local text=$1 i
  for i in $(seq 1 200); do
    if screen_text | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  echo "FAIL: timed out waiting for: $text" >&2
  screen_text >&2
  exit 1
}

# Waits until the screen no longer shows the text, up to 10 s.
wait_gone() {
  local text=$1 i
  for i in $(seq 1 200); do
    if ! screen_text | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  echo "FAIL: timed out waiting for this to go: $text" >&2
  screen_text >&2
  exit 1
}

# Fails if the screen shows the text.
refute() {
  if screen_text | grep -qF -- "$1"; then
    echo "FAIL: screen shows: $1" >&2
    screen_text >&2
    exit 1
  fi
}

keys() { tmux send-keys -t "$SESSION" "$@"; }

# After the program ended: echo and canonical mode are back.
check_terminal_sane() {
  keys "stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(echo|icanon)' | tr '\n' ' '; echo STTY-DONE" Enter
  wait_for 'STTY-DONE'
  if screen_text | grep -qE -- '-echo |-icanon '; then
    echo "FAIL: terminal left in raw mode" >&2
    screen_text >&2
    exit 1
  fi
}

# After the program ended: the screen holds nothing but the lines given (the
# exit line and the prompt, say), neither the program's last frame nor the
# alternate screen.
expect_only_lines() {
  local want got
  want=$(printf '%s\n' "$@")
  got=$(screen_text | sed 's/ *$//' | grep -v '^$' || true)
  if [ "$got" != "$want" ] || [ "$(tmux display-message -p -t "$SESSION" '#{alternate_on}')" != 0 ]; then
    echo "FAIL: the screen is not clear after the program" >&2
    screen_text >&2
    exit 1
  fi
}

# The text of the menu row (screen rows 6 to 14) under the highlight bar: the
# bar is the only run of those rows on a white background.
bar_item() {
  tmux capture-pane -p -e -t "$SESSION" | sed -n '6,14p' | grep -F $'\e[47m' |
    sed 's/\x1b\[[0-9;]*m//g' | awk -F'║' '{print $2}' | sed 's/^ *//; s/ *$//'
}

expect_bar() {
  local want=$1 got i
  for i in $(seq 1 100); do
    got=$(bar_item)
    [ "$got" = "$want" ] && return 0
    sleep 0.05
  done
  echo "FAIL: bar on '$got', expected '$want'" >&2
  screen_text >&2
  exit 1
}
