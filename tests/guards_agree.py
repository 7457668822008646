#!/usr/bin/python3
"""Fails when two programs' floating-point guards differ, and says where.

Each main.cpp keeps its own copy of the guard, so that it compiles alone.
The guard is every line between the includes and main. A program's name
may differ; nothing else may.

  tests/guards_agree.py SOURCE_DIR"""
import pathlib
import sys

source = pathlib.Path(sys.argv[1])
guards = {}
for main in sorted(source.glob("*/main.cpp")):
    lines = main.read_text(encoding="utf-8").splitlines()
    if not any("must be built with IEEE 754 arithmetic" in line for line in lines):
        continue  # a program without floating point needs no guard
    first = max(number for number, line in enumerate(lines) if line.startswith("#include")) + 1
    last = next(number for number, line in enumerate(lines) if "main(" in line)
    name = main.parent.name
    guards[main] = [(number + 1, lines[number].replace(name, "PROGRAM")) for number in range(first, last)]

reference, *others = guards
differences = 0
for other in others:
    for (line_a, text_a), (line_b, text_b) in zip(guards[reference], guards[other]):
        if text_a != text_b:
            print(f"{reference}:{line_a}: {text_a}\n{other}:{line_b}: {text_b}\n")
            differences += 1
    if len(guards[reference]) != len(guards[other]):
        print(f"{reference} has {len(guards[reference])} lines of guard, {other} {len(guards[other])}")
        differences += 1
print(f"{len(guards)} guards compared, {differences} differences")
sys.exit(1 if differences or len(guards) < 2 else 0)
