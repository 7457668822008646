#!/usr/bin/env bash
# Builds the programs with each C++ compiler here (every g++-N and clang++-N
# on the PATH), or with those named. Each compiler builds twice, warnings as
# errors: at -O0, and at -O2 for this CPU. Each build must print every case
# row, pass the short search and link as checked. Each Clang's -O0 build
# also checks that reciprocal math stays exact.
#   tests/compilers.sh [COMPILER...]
set -uo pipefail
cd "$(dirname "$0")/.."
(($#)) || set -- $(compgen -c | grep -E '^(g|clang)\+\+-[0-9]+$' | sort -uV)
(($#)) || { echo "compilers.sh: no g++-N or clang++-N here" >&2; exit 1; }
mapfile -t required < <(echo rows; echo search; tests/programs.sh | sed 's/$/.linkage/')
run_tests() {
  [[ $cxx != clang* || $type != Debug ]] || set -- "$1" "inexact-flags -ffast-math -fhonor-nans -mrecip"
  for t in "${required[@]}" "${@:2}"; do
    SEARCH_PROFILE=short ctest --test-dir "$1" --no-tests=error -R "^${t//./\\.}\$" --output-on-failure || return
  done
}
mkdir -p build/compilers
passed=0 failed=0
for cxx; do
  for build in "Debug" "RelWithDebInfo -march=native"; do
    read -r type flags <<<"$build"
    dir=build/compilers/$cxx-$type${flags:+-native}
    if { cmake -S . -B "$dir" -G Ninja -D CMAKE_CXX_COMPILER="$cxx" -D CMAKE_BUILD_TYPE="$type" \
           -D CMAKE_CXX_FLAGS="$flags" -D CMAKE_COMPILE_WARNING_AS_ERROR=ON && cmake --build "$dir" &&
         run_tests "$dir"; } >"$dir.log" 2>&1; then
      passed=$((passed + 1)) verdict=ok
    else
      failed=$((failed + 1)) verdict="FAILED (see $dir.log)"
    fi
    printf '%-14s %-26s %s\n' "$cxx" "$type $flags" "$verdict"
  done
done
echo "$passed passed, $failed failed"
((failed == 0))
