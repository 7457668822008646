#!/usr/bin/env bash
# Mutation testing. Each patch in tests/mutants is a plausible mistake, and
# its first line names it ("(search alone)" first: the search alone must
# catch it). A patch makes one mutant for each file it touches. In a scratch
# copy of the tree, each mutant is applied and the builds below are tried in
# turn until a test fails. A mutant that no test kills is a hole in the
# suite. A mutant that no longer applies fails the run before any build.
#   tests/mutate.sh [REGEX]    only the mutants whose first line matches
#   tests/mutate.sh --check    only whether every mutant applies
#   BUILDS="default aarch64-linux-gnu-clang" tests/mutate.sh    these presets
#       or triples; a triple ending in -clang is built with Clang
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
# The presets; i386, for the x87; armel, for 32-bit long and libgcc's
# floating point; the Clang cross builds CI makes, for mistakes one target shows.
presets=(default native sanitize)
targets=("$(.ci/targets triple arch i386)" "$(.ci/targets triple arch armel)" $(.ci/targets triple clang yes | sed 's/$/-clang/'))
read -r -a builds <<<"${BUILDS:-${presets[*]} ${targets[*]}}"
refused="must be built with IEEE 754 arithmetic"

# One line "PATCH FILE" for each file each patch touches.
mapfile -t mutants < <(for p in tests/mutants/*.patch; do sed -n "s|^+++ b/|$p |p" "$p"; done)
for m in "${mutants[@]}"; do
  read -r patch file <<<"$m"
  git apply --check --include="$file" "$patch" 2>/dev/null || { echo "DOES NOT APPLY: $patch to $file"; failed=1; }
done
[ -z "${failed:-}" ] || exit 1
[ "${1:-}" != --check ] || { echo "all ${#mutants[@]} mutants apply"; exit 0; }

scratch=$(mktemp -d) log=$(mktemp)
trap 'rm -rf "$scratch" "$log"' EXIT
git ls-files -z -co --exclude-standard | tar --null -T - -cf - | tar -xf - -C "$scratch"
cd "$scratch" || exit 1
declare -A refusals=()
for b in "${builds[@]}"; do
  if [[ " ${presets[*]} " == *" $b "* ]]; then configure=(--preset "$b")
  else configure=(-S . -B "build/$b" -G Ninja --toolchain cmake/cross.cmake -D TARGET="${b%-clang}" -D CMAKE_COMPILE_WARNING_AS_ERROR=ON); fi
  [[ $b != *-clang ]] || configure+=(-D CMAKE_CXX_COMPILER=clang++ -D CMAKE_CXX_COMPILER_TARGET="${b%-clang}")
  # A build that must refuse (m68k's with Clang) goes as far as it can, and
  # how many programs refuse is kept.
  { cmake "${configure[@]}" && cmake --build "build/$b" -- -k 0; } >"$log" 2>&1 ||
    refusals[$b]=$(grep -c "$refused" "$log") || { cat "$log"; exit 1; }
done

# The quick tests run first, then the flag cases, each a build of its own.
# The guards-agree test is left out. It would kill every mutant of one copy
# of the guard, and the other tests must kill it by what it breaks.
run_tests() {
  if [[ $name == "(search alone)"* ]]; then ctest --test-dir "$1" --no-tests=error -R '^search$' >/dev/null 2>&1; return; fi
  ctest --test-dir "$1" -j2 --no-tests=error --stop-on-failure -E 'inexact-flags|guards-agree' >/dev/null 2>&1 &&
    # grep -c reads the whole list; grep -q would stop early and fail it under pipefail.
    { [ "$(ctest --test-dir "$1" -N -R inexact-flags | grep -c 'Test *#')" = 0 ] || ctest --test-dir "$1" -j2 --no-tests=error --stop-on-failure -R inexact-flags >/dev/null 2>&1; }
}

killed=0 total=0
for m in "${mutants[@]}"; do
  read -r patch file <<<"$m"
  name=$(head -1 "$patch")
  [[ $name =~ ${1:-} ]] || continue
  git apply --include="$file" "$patch" || exit 1
  total=$((total + 1)) verdict=survived
  for b in "${builds[@]}"; do
    if [ -n "${refusals[$b]:-}" ]; then
      # A build that must refuse kills a mutant by refusing fewer programs.
      cmake --build "build/$b" -- -k 0 >"$log" 2>&1
      (($(grep -c "$refused" "$log") >= refusals[$b])) || verdict="killed ($b no longer refuses)"
    elif ! cmake --build "build/$b" >"$log" 2>&1; then
      # A refusal names the mistake. A build that fails where the first one
      # passed fails CI too. A mutant that fails the first build is broken.
      if grep -q "$refused" "$log"; then verdict="killed ($b refused)"
      elif [ "$b" != "${builds[0]}" ]; then verdict="killed ($b does not build)"
      else verdict="BROKEN: no $b build"; fi
    elif ! run_tests "build/$b"; then verdict="killed ($b)"; fi
    [ "$verdict" = survived ] || break
  done
  [[ $verdict = killed* ]] && killed=$((killed + 1))
  printf '%-20s %-20s %s\n' "$verdict" "${file%/main.cpp}" "$name"
  git apply -R --include="$file" "$patch" || exit 1
done
echo "$killed/$total mutants killed"
[ "$killed" = "$total" ]
