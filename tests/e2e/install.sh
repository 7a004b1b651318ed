#!/usr/bin/env bash
# An installed copy, stripped as `make install` installs it, finds its help
# file in the data directory installed beside it, wherever the source tree
# was, and so does the build tree's own binary; neither carries the source
# path.
source "$(dirname "$0")/lib.bash" "$@"
BUILD_DIR=$(dirname "$KORVA_BIN")
PREFIX="$WORK/prefix"
cmake --install "$BUILD_DIR" --prefix "$PREFIX" --strip >/dev/null
for f in bin/korva share/korva/KORVA.HLP share/korva/KORVA3.DTA share/korva/ENTHALPY.CSV \
         share/man/man1/korva.1; do
  [ -f "$PREFIX/$f" ] || { echo "FAIL: not installed: $f" >&2; exit 1; }
done
if readelf -S "$PREFIX/bin/korva" | grep -qE '\.symtab|\.debug_'; then
  echo "FAIL: the installed program is not stripped" >&2
  exit 1
fi
if grep -qF "$DATA_DIR" "$PREFIX/bin/korva"; then
  echo "FAIL: the program holds the source path $DATA_DIR" >&2
  exit 1
fi

# Started in an empty directory: no help-file warning, and F1 shows the
# main menu's page.
start_with_help() {
  local bin=$1
  keys "clear; $bin; echo KORVA-EXIT=\$?" Enter
  wait_for 'has been written'
  refute 'HELP FILE NOT FOUND'
  keys Space
  wait_for 'Combustion and Fired Heater Analysis'
  keys Space
  wait_for '[ MAIN MENU ]'
  keys F1
  wait_for 'Additional Help'
  wait_for 'KORVA MAIN MENU'
  keys Space
  wait_gone 'Additional Help'
  keys F10
  wait_for "Enter 'X' to EXIT program"
  keys x Enter
  wait_for 'KORVA-EXIT=0'
}

start_shell
start_with_help "$PREFIX/bin/korva"
rm -f "$WORK/run/KORVA3.DTA"
start_with_help "$KORVA_BIN"
echo "install: ok"
