#!/usr/bin/python3
"""Fails when two programs' floating-point guards differ, and says where. Each
main.cpp keeps its own copy, so that it compiles alone. The guard is every line
between the includes and main; only the program's name may differ.
  tests/guards_agree.py SOURCE_DIR"""
import pathlib
import sys

guards = {}
for main in sorted(pathlib.Path(sys.argv[1]).glob("*/main.cpp")):
    lines = main.read_text(encoding="utf-8").splitlines()
    if any("must be built with IEEE 754 arithmetic" in line for line in lines):  # a program with floating point
        start = max(number for number, line in enumerate(lines) if line.startswith("#include")) + 1
        end = next(number for number, line in enumerate(lines) if "main(" in line)
        guards[main] = [(number + 1, lines[number].replace(main.parent.name, "PROGRAM")) for number in range(start, end)]
first, *others = guards
differences = [f"{first}:{line}: {text}\n{other}:{other_line}: {other_text}\n" for other in others
               for (line, text), (other_line, other_text) in zip(guards[first], guards[other]) if text != other_text]
differences += [f"{first} and {other} differ in length" for other in others if len(guards[first]) != len(guards[other])]
print(*differences, f"{len(guards)} guards compared, {len(differences)} differences", sep="\n")
sys.exit(1 if differences or len(guards) < 2 else 0)
