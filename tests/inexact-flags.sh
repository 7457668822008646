#!/usr/bin/env bash
# Checks one flag case of tests/cases/inexact-flags.tsv on the build in BUILD.
# FLAG would make the arithmetic round differently, such as -ffast-math.
# With --link=, it goes to the link alone.
#   1. The project, configured as BUILD with FLAG, prints every case row and
#      passes the search.
#   2. Each main.cpp built alone at -O2 with FLAG does so too, or refuses to
#      compile, naming CAUSE ("none": it must not refuse). The build's
#      compiler does this, and for a GCC build also Clang, where installed.
#      A compiler that does not know FLAG is skipped.
#   inexact-flags.sh [--link=]FLAG BUILD CAUSE
set -euo pipefail
flag=${1#--link=} build=$2 cause=$3
compile=$flag link=
[ "$1" = "$flag" ] || compile= link=$flag
source=$(cd "$(dirname "$0")/.." && pwd)
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch" "$scratch.log"' EXIT

options=()
for v in CMAKE_BUILD_TYPE CMAKE_CXX_COMPILER CMAKE_CXX_COMPILER_TARGET CMAKE_TOOLCHAIN_FILE TARGET CMAKE_COMPILE_WARNING_AS_ERROR; do
  [ -z "$(cache $v)" ] || options+=(-D "$v=$(cache $v)")
done
"$(cache CMAKE_COMMAND)" -S "$source" -B "$scratch" -G "$(cache CMAKE_GENERATOR)" "${options[@]}" \
  -D "CMAKE_CXX_FLAGS=$compile" -D "CMAKE_EXE_LINKER_FLAGS=$link" >"$scratch.log" 2>&1 &&
  "$(cache CMAKE_COMMAND)" --build "$scratch" >>"$scratch.log" 2>&1 || { cat "$scratch.log" >&2; exit 1; }
check() { SEARCH_PROFILE=short "$(cache CMAKE_CTEST_COMMAND)" --test-dir "$scratch" --no-tests=error -R '^(rows|search)$' --output-on-failure; }
check

# The compiler as CMake found it, and Clang for the same target after GCC.
compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake)
triple=$(cache TARGET) other=
[[ $("$compiler" --version) == *clang* ]] || other="clang++${triple:+ --target=$triple}"
command -v clang++ >/dev/null || other=
[ -z "$(cache CMAKE_CXX_COMPILER_TARGET)" ] || compiler="$compiler --target=$(cache CMAKE_CXX_COMPILER_TARGET)"
# shellcheck disable=SC2086 # the compiler and the flag may be several words
for cxx in "$compiler" ${other:+"$other"}; do
  echo 'int main() {}' | $cxx $compile -x c++ -c - -o "$scratch/empty.o" 2>/dev/null || { echo "$cxx has no $1"; continue; }
  refused=0
  for program in $("$source/tests/programs.sh"); do
    if ! $cxx -O2 $compile -c "$source/$program/main.cpp" -o "$scratch/$program.o" 2>"$scratch/errors" ||
       ! $cxx $link "$scratch/$program.o" -o "$scratch/bin/$program" 2>>"$scratch/errors"; then
      grep "must be built with IEEE 754 arithmetic: .*$cause" "$scratch/errors" || { cat "$scratch/errors" >&2; exit 1; }
      echo "$program alone refuses $1 with $cxx" && refused=$((refused + 1))
    fi
  done
  # When every floating-point program refused, no new build is left to test.
  ((refused == $("$source/tests/programs.sh" --float | wc -l))) || check
done
