#!/usr/bin/python3
"""The oracle: it works out what each program prints, apart from its C++ code.
Numbers are read as glibc's scanf reads them. Each operation is correctly
rounded by GNU MPFR in IEEE 754 single or double precision. Results are
printed as printf's %f does. A case row in cases/ holds "output", what
correctly rounded sines give. Where glibc's x86-64 sine for CPUs with FMA is
an ulp off, the row also holds "fma"; for CPUs without FMA, "no_fma".

  tests/oracle.py PROGRAM INPUT WHY    prints a new row"""
import argparse, csv, json, math, pathlib, re, subprocess, sys, sysconfig
from fractions import Fraction
from functools import partial
from operator import add, mul, pos, sub, truediv
from typing import Callable, NamedTuple

import gmpy2
from hypothesis import strategies as st

SINGLE, DOUBLE = gmpy2.ieee(32), gmpy2.ieee(64)  # with subnormals
# A context for one operation. gmpy2 2.1's context.div rounds in the global context, and 2.2 deprecates local_context.
within = gmpy2.local_context if tuple(map(int, gmpy2.version().split(".")[:2])) < (2, 2) else gmpy2.context
PI_6 = gmpy2.mpfr("0x1.0c152382d7365p-1", 53, 16)  # the double 0.5235987755982988

# IEEE 754 leaves some things to the CPU, and MPFR does not model them:
#   - the sign of the NaN an invalid operation makes;
#   - whether an operation on a NaN passes its sign on;
#   - whether narrowing a double to single precision keeps a NaN's sign.
# targets.tsv holds each architecture's answers. A NaN is a Python float
# here, because an MPFR NaN has no sign.
ROOT = pathlib.Path(__file__).parent.parent
TABLE = (ROOT / "targets.tsv").read_text(encoding="utf-8").splitlines()
TARGETS = {t["arch"]: t for t in csv.DictReader((line for line in TABLE if line[:1] != "#"), delimiter="\t")}
ROWS_TARGET = TARGETS.get("amd64", {"arch": "amd64"})  # whose NaNs a row's "output" holds

def target(name=None):
    """The row of targets.tsv for a Debian architecture, triple or tuple, by default this machine's.
    For a name the table lacks, a row that holds the name alone."""
    name = name or sysconfig.get_config_var("MULTIARCH")
    return next((t for t in TARGETS.values() if name in (t["arch"], t["triple"], t["multiarch"])), {"arch": name})

class Unmodelled(Exception):
    pass

class Unknown(Unmodelled):
    """targets.tsv does not say, for this target, what the outcome rests on."""

def fact(target, column):
    if column not in target:
        raise Unknown(f"{target['arch']} is not in targets.tsv, whose column {column!r} this rests on")
    return target[column]

def op(target, ctx, operation, *args, ulps=0):
    """operation correctly rounded in ctx, with target's NaNs. ulps moves the result, as a libm one ulp off would."""
    def invalid():
        infinite = [math.copysign(1, float(arg)) for arg in args if operation is mul and math.isinf(float(arg))]
        sign = {"inf": (infinite or [1])[0], "-nan": -1}.get(fact(target, "invalid"), 1)
        return math.copysign(math.nan, sign)
    found = [v for v in args if isinstance(v, float)]
    if found:
        passes = fact(target, "passes") == "yes"
        # Which NaN wins depends on the operands' order, which the compiler may swap.
        if len({math.copysign(1, v) for v in found}) > 1 and passes:
            raise Unmodelled("two NaNs of different signs meet")
        narrowing = operation is pos and ctx is SINGLE  # pos only ever narrows a double
        return found[0] if passes and (not narrowing or fact(target, "narrows") == "yes") else invalid()
    with within(ctx):
        result = operation(*args)
        result = gmpy2.next_above(result) if ulps > 0 else gmpy2.next_below(result) if ulps < 0 else result
    return invalid() if gmpy2.is_nan(result) else result

# White space as the C locale's isspace has it, then a number.
FLOAT = re.compile(rb"""\s*(?P<number>[+-]?(?:
    (?P<hex>0[xX](?:[0-9a-fA-F]+\.?[0-9a-fA-F]*|\.[0-9a-fA-F]+)(?:[pP][+-]?[0-9]+)?)
  | (?P<dec>(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?)
  | (?P<inf>[iI][nN][fF](?:[iI][nN][iI][tT][yY])?) | (?P<nan>[nN][aA][nN])))""", re.X)
INTEGER = re.compile(rb"\s*(?P<number>[+-]?[0-9]+)")

def scan(data, count, integer):
    """The numbers scanf("%f %f ...") or scanf("%lld") converts; the rest stay 0."""
    values, end = [], 0
    while len(values) < count:
        match = (INTEGER if integer else FLOAT).match(data, end)
        if not match:
            break  # a failed conversion ends the reading
        end = match.end()
        if integer:
            number = max(min(int(match["number"]), 2**63 - 1), -2**63)  # a long long, clamped,
            values.append((number + 2**31) % 2**32 - 2**31)  # then cut to 32 bits
            continue
        # Where scanf would read past the longest number, it can push back only
        # one character, and the outcome is glibc's own choice.
        after = data[end:end + 1]
        if after and (match["dec"] and after in b"eExX" or match["hex"] and after in b"pP"
                      or match["inf"] and len(match["inf"]) == 3 and after in b"iI" or match["nan"] and after == b"("):
            raise Unmodelled(f"scanf's reading of {data[match.start(1):end + 16]!r} is not modelled")
        exponent = re.search(rb"[eEpP][+-]?([0-9]+)$", match["number"])
        if exponent and int(exponent[1]) > 10**6:
            raise Unmodelled("an exponent too large to work out quickly")
        if match["inf"] or match["nan"]:
            value = gmpy2.inf() if match["inf"] else math.nan
        else:
            with within(SINGLE):
                value = gmpy2.mpfr((match["hex"] or match["dec"]).decode().lower(), 0, 0)
        values.append(-value if match["number"][:1] == b"-" else value)  # MPFR reads no sign of zero
    return values + [0 if integer else gmpy2.mpfr(0)] * (count - len(values))

def fmt(value):
    """printf's %f."""
    if isinstance(value, float) or gmpy2.is_infinite(value):
        return ("-" if math.copysign(1, float(value)) < 0 else "") + ("nan" if math.isnan(value) else "inf")
    millionths = round(abs(Fraction(*value.as_integer_ratio())) * 10**6)  # ties to even
    return f"{'-' if gmpy2.is_signed(value) else ''}{millionths // 10**6}.{millionths % 10**6:06d}"

class Program(NamedTuple):
    """A program: its prompt, its report of what it reads, what the search types, and whether it calls a sine."""
    prompt: str
    report: Callable
    inputs: st.SearchStrategy
    calls_sine: bool = False

    def __call__(self, data, target=ROWS_TARGET, **options):
        return self.prompt + self.report(data, target, **options)

def one_ulp_off(program, data, target):
    """What it prints where the C library's cos or sin is one ulp off."""
    return [program(data, target, ulps=ulps) for ulps in ((1, 0), (-1, 0), (0, 1), (0, -1))]

# Single-precision values of every exponent, from subnormals to overflow, and
# the words for infinity and NaN. Also decimals as people type them: of every
# size, and of a few digits.
floats = st.floats(width=32)
reals = st.one_of(floats, *(st.builds(lambda mantissa, exponent: mantissa * 10.0**exponent, st.integers(-10**7, 10**7), st.integers(*exponents))
                            for exponents in ((-52, 42), (-9, -3))))

@st.composite
def spelt(draw, values):
    """One way to write a value drawn from values that scanf's %f reads."""
    value = draw(values)
    if math.isnan(value) or math.isinf(value):
        word = draw(st.sampled_from(["nan", "NaN", "NAN"] if math.isnan(value) else ["inf", "INF", "Infinity"]))
        return ("-" if math.copysign(1, value) < 0 else draw(st.sampled_from(["", "+"]))) + word
    digits = draw(st.integers(0, 12))
    return draw(st.sampled_from([repr(value), f"{value:.{digits}e}", f"{value:.{digits}E}", f"{value:.{digits}g}", value.hex(),
                                 f"{value:.{digits}f}" if abs(value) < 1e8 else repr(value)]))

def typed(numbers, seps=st.sampled_from([" ", "  ", "\t", "\n", " \n "])):
    """Numbers on one line or several, and what may follow them."""
    def joined(drawn):
        numbers, separators, end = drawn
        return "".join(number + separator for number, separator in zip(numbers, separators)).rstrip() + end
    return st.tuples(numbers, st.lists(seps, min_size=3, max_size=3), st.sampled_from(["", "\n", " 7\n"])).map(joined)

def trigab(data, target, ulps=(0, 0), env=None):
    """ulps moves cos and sin by that many ulps. With env, the ulps are those by which glibc's cos and sin are
    off, run with env: Python's math asks glibc."""
    x, y, z = scan(data, 3, False)
    rounded = partial(op, target)
    arguments = rounded(DOUBLE, sub, x, PI_6), y
    if env is not None:
        code = "import math, sys; print(math.cos(float.fromhex(sys.argv[1])).hex(), math.sin(float.fromhex(sys.argv[2])).hex())"
        glibc = subprocess.run([sys.executable, "-c", code, *(float(argument).hex() for argument in arguments)],
                               env=env, capture_output=True, text=True).stdout.split()
        ulps = []
        for function, argument, value in zip((gmpy2.cos, gmpy2.sin), arguments, glibc):
            ulps.append(next(off for off in (0, 1, -1) if float(rounded(DOUBLE, function, argument, ulps=off)) == float.fromhex(value)))
    cos = rounded(DOUBLE, gmpy2.cos, arguments[0], ulps=ulps[0])
    numerator = rounded(SINGLE, pos, rounded(DOUBLE, mul, 2, cos))
    sin_y = rounded(DOUBLE, gmpy2.sin, y, ulps=ulps[1])
    denominator = rounded(DOUBLE, add, rounded(DOUBLE, mul, sin_y, sin_y), gmpy2.mpfr(0.5))
    a = rounded(SINGLE, pos, rounded(DOUBLE, truediv, numerator, denominator))
    z_squared = rounded(SINGLE, mul, z, z)
    b_denominator = rounded(SINGLE, add, rounded(SINGLE, truediv, z_squared, 5), 3)
    b = rounded(SINGLE, add, rounded(SINGLE, truediv, z_squared, b_denominator), 1)
    return f"a: {fmt(a)}\nb: {fmt(b)}"

PROGRAMS = {"trigab": Program("3 числа через пробел: ", trigab, typed(st.lists(spelt(reals), min_size=3, max_size=3)), calls_sine=True)}

def rtriangle(data, target, **_):
    p, q = scan(data, 2, False)
    rounded = partial(op, target)
    area = rounded(SINGLE, truediv, rounded(SINGLE, mul, q, p), 2)
    hypotenuse = rounded(DOUBLE, gmpy2.sqrt, rounded(SINGLE, add, rounded(SINGLE, mul, q, q), rounded(SINGLE, mul, p, p)))
    return f"Гипотенуза: {fmt(hypotenuse)}\nПлощадь: {fmt(area)}"

def scaled(exponents):
    """m·2**e, m from [1, 2) and e drawn from exponents, with either sign: values spread evenly over their exponents."""
    return st.builds(lambda sign, mantissa, exponent: sign * mantissa * 2.0**exponent,
                     st.sampled_from([1, -1]), st.floats(1, 2, exclude_max=True), exponents)

@st.composite
def overflowing(draw):
    """Legs whose product is near 2**128, past the largest float half the time: there q·p overflows and q·(p/2)
    does not. The first leg takes any exponent that keeps the second finite."""
    first = draw(scaled(st.integers(1, 126)))
    return [repr(first), repr(draw(scaled(st.sampled_from([127, 128]))) / first)]

@st.composite
def subnormal_and_large(draw):
    """A subnormal leg and a large one whose area prints, 0.000001 to 0.5: a flushed subnormal would print 0."""
    area_exponent = draw(st.integers(-20, -2))
    # The subnormal's exponent keeps the large leg below 2**127.
    subnormal = draw(scaled(st.integers(max(-149, area_exponent - 125), -127)))
    return [repr(subnormal), repr(draw(scaled(st.just(area_exponent + 1))) / subnormal)]

# Legs as people type them, and the two edges where roundings show in the
# area. Measured over 2,000 random draws of each: 48% of overflowing's
# products overflow where their half would not, and 93% of
# subnormal_and_large's areas print a digit. Of the 150 inputs a CI run
# searches, about 15 and 35 land there.
legs = st.one_of(st.lists(spelt(reals), min_size=2, max_size=2), subnormal_and_large(), overflowing())
PROGRAMS["rtriangle"] = Program("Длины двух катетов через пробел: ", rtriangle,
                                typed(st.one_of(legs, legs.map(lambda pair: pair[::-1]))))

def cubecalc(data, target, **_):
    (edge,) = scan(data, 1, True)
    volume, lateral = ((exact + 2**31) % 2**32 - 2**31 for exact in (edge**3, 4 * edge * edge))
    return f"Объем: {volume}\nПлощадь боковой поверхности: {lateral}"

edges = st.one_of(*(st.integers(-bound, bound) for bound in (2000, 2**32, 2**65)))
PROGRAMS["cubecalc"] = Program("Дана длина ребра куба: ", cubecalc,
                               typed(st.tuples(st.builds(str.format, st.sampled_from(["{}", "+{}", "{:05d}"]), edges))))

def rows(name):
    path = ROOT / "tests" / "cases" / f"{name}.jsonl"
    return [json.loads(line) for line in path.read_text(encoding="utf-8").splitlines()] if path.exists() else []

# The programs of the tree: those the tests drive, and those they cannot yet.
FOLDERS = {main.parent.name for main in ROOT.glob("*/main.cpp")}
TESTED = sorted(name for name in FOLDERS & PROGRAMS.keys() if rows(name))
UNTESTED = sorted(FOLDERS - set(TESTED))

def expected(row, program):
    """Each output a row names, worked out: "output", and "fma" or "no_fma"."""
    data = row["input"].encode()
    outputs = {"output": program(data)}
    for key in ("fma", "no_fma"):
        if key in row:
            near = set(one_ulp_off(program, data, ROWS_TARGET)) - {outputs["output"]}
            outputs[key] = row[key] if row[key] in near else f"one of {sorted(near)}"
    return outputs

def on_target(row, program, target, env):
    """What the program built for target prints for the row, run with env. On x86-64, glibc picks one of its
    two sines by the CPU and GLIBC_TUNABLES. So glibc is asked, and its answer must be one of the row's."""
    data, fused = row["input"].encode(), ("fma" in row or "no_fma" in row) and fact(target, "fused")
    if fused == "cpu":
        output = program(data, target, env=env)
        if output not in row.values():
            raise Unmodelled(f"this machine's sin and cos are neither of glibc's two: {output!r}")
        return output
    return row.get({"yes": "fma", "no": "no_fma"}.get(fused), program(data, target))

if __name__ == "__main__":
    parser = argparse.ArgumentParser(description="Prints a new case row, its output worked out.")
    parser.add_argument("program", choices=PROGRAMS)
    parser.add_argument("input", help="its standard input")
    parser.add_argument("why", help="what the row is for")
    args = parser.parse_args()
    try:
        print(json.dumps((row := {"input": args.input, "why": args.why}) | expected(row, PROGRAMS[args.program]), ensure_ascii=False))
    except Unmodelled as e:
        sys.exit(f"oracle.py: {e}")
