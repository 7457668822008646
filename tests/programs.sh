#!/bin/sh
# Prints the programs, one a line: the folders of the tree with a main.cpp.
# With --float, only those whose code, comments aside, uses float or double.
cd "$(dirname "$0")/.." || exit
for main in */main.cpp; do
  [ "${1:-}" != --float ] || sed 's|//.*||' "$main" | grep -qwE 'float|double' || continue
  echo "${main%/main.cpp}"
done
