#!/usr/bin/env bash
# Runs every example of the README and compares its output with the text
# that follows it there.
#
#   tests/readme_examples.sh KORVA [README]           check: exit 1 on a difference
#   tests/readme_examples.sh --update KORVA [README]  write the real output into the README
#
# An example is a fenced block whose first line starts with "$ ": each "$ "
# line is a command, the lines after it up to the next command or the end of
# the block its output (standard output and standard error). The commands run
# in order, in one scratch directory holding a copy of examples/, with the
# korva given first on the PATH.
set -euo pipefail
update=0
if [ "${1:-}" = --update ]; then
  update=1
  shift
fi
korva=$(realpath "$1")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
readme=${2:-$source_dir/README.md}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/run"
ln -s "$korva" "$work/bin/korva"
cp -r "$source_dir/examples" "$work/run/examples"

out="$work/README.new"
: >"$out"
in_block=0 example=0 expected=0 commands=0
while IFS= read -r line || [ -n "$line" ]; do
  if [ $in_block = 0 ]; then
    printf '%s\n' "$line" >>"$out"
    if [[ $line == '```'* ]]; then in_block=1 example=-1; fi
    continue
  fi
  if [[ $line == '```'* ]]; then
    printf '%s\n' "$line" >>"$out"
    in_block=0
    continue
  fi
  # The first line of a block says whether it is an example.
  if [ $example = -1 ]; then
    if [[ $line == '$ '* ]]; then example=1; else example=0; fi
  fi
  if [ $example = 0 ]; then
    printf '%s\n' "$line" >>"$out"
  elif [[ $line == '$ '* ]]; then
    # A command: write it and what it prints; its old output lines are skipped.
    printf '%s\n' "$line" >>"$out"
    (cd "$work/run" && PATH="$work/bin:$PATH" LC_ALL=C.UTF-8 bash -c "${line#\$ }" 2>&1) >>"$out" || true
    commands=$((commands + 1))
  fi
done <"$readme"

if [ $update = 1 ]; then
  cp "$out" "$readme"
  echo "readme examples: $commands commands, output written into $readme"
elif ! diff -u "$readme" "$out"; then
  echo "readme examples: the output above differs from the README (tests/readme_examples.sh --update rewrites it)" >&2
  exit 1
else
  echo "readme examples: $commands commands, all as shown"
fi
