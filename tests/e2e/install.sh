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
         share/man/man1/korva.1 share/bash-completion/completions/korva; do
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

# The installed gas file, with a site's own gas added, is what a new
# working directory starts from.
dta="$PREFIX/share/korva/KORVA3.DTA"
{ printf '22\r\n'; tail -n +2 "$dta"; printf '"SITE GAS"\r\n"CH4"\r\n'; sed -n '4,20p' "$dta"; } >"$WORK/site.DTA"
mv "$WORK/site.DTA" "$dta"

start_shell
start_with_help "$PREFIX/bin/korva"
cmp "$WORK/run/KORVA3.DTA" "$dta" || { echo "FAIL: a new directory did not get the installed gas file" >&2; exit 1; }
# The bash completion offers the subcommands.
words=$(bash -c "source '$PREFIX/share/bash-completion/completions/korva'; COMP_WORDS=(korva c); COMP_CWORD=1; _korva; echo \${COMPREPLY[*]}")
[ "$words" = "calc convert completion" ] || { echo "FAIL: completion offers '$words'" >&2; exit 1; }
rm -f "$WORK/run/KORVA3.DTA"
start_with_help "$KORVA_BIN"
echo "install: ok"
