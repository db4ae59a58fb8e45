#!/usr/bin/python3
"""A group of 5,000 rows against exact rational arithmetic.

Usage: exact_average_check.py PROGRAM [--find-seed]

The credits are summed, and the credits times the grade points, exactly
(fractions.Fraction over the rows' 32-bit values); the quotient is rounded
once to the nearest 32-bit float and written with three decimals, half away
from zero. The program must print that. The seed is one for which running
32-bit sums (the window's way, kept for ten rows or fewer) print another
third decimal, so the check fails on a drifting sum.
"""
import json
import os
import random
import subprocess
import sys
import tempfile
from fractions import Fraction

SEED = 395  # chosen with --find-seed
ROWS = 5000
# Scores and the grade point of their band.
SCORES = {"95": "4.0", "87": "3.7", "83": "3.3", "80": "3.0", "76": "2.7", "73": "2.3",
          "70": "2.0", "67": "1.7", "65": "1.5", "62": "1.0", "50": "0"}


def rounded(q, bits):
    """q rounded to the nearest binary number of `bits` significant bits, ties to even."""
    if q == 0:
        return Fraction(0)
    e = q.numerator.bit_length() - q.denominator.bit_length() - bits
    while q / Fraction(2) ** e >= 2 ** bits:
        e += 1
    while q / Fraction(2) ** e < 2 ** (bits - 1):
        e -= 1
    m = q / Fraction(2) ** e
    n = m.numerator // m.denominator
    rest = m - n
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and n % 2 == 1):
        n += 1
    return Fraction(n) * Fraction(2) ** e


def f32(q):
    return rounded(q, 24)


def text(average):
    thousandths = average * 1000
    n = (thousandths + Fraction(1, 2)).__floor__()
    return "%d.%03d" % (n // 1000, n % 1000)


def make_rows(seed):
    rng = random.Random(seed)
    rows = []
    for _ in range(ROWS):
        score = rng.choice(sorted(SCORES))
        credit = "%d.%d" % (rng.randint(0, 4), rng.randint(1, 9))
        rows.append((score, credit))
    return rows


def averages(rows):
    """The exact average's text and the running-float-sum average's text."""
    credits = weighted = Fraction(0)
    float_credits = float_weighted = Fraction(0)
    for score, credit_text in rows:
        credit = f32(Fraction(credit_text))
        point = f32(Fraction(SCORES[score]))
        credits += credit
        weighted += credit * point
        # The window: each sum formed in 80-bit extended, stored as a float.
        float_credits = f32(rounded(float_credits + credit, 64))
        float_weighted = f32(rounded(float_weighted + credit * point, 64))
    exact = text(f32(weighted / credits))
    drifting = text(f32(rounded(float_weighted / float_credits, 64)))
    return exact, drifting


def main():
    program = sys.argv[1]
    if "--find-seed" in sys.argv:
        for seed in range(1000):
            exact, drifting = averages(make_rows(seed))
            if exact != drifting:
                print(seed, exact, drifting)
                return 0
        return 1
    rows = make_rows(SEED)
    exact, drifting = averages(rows)
    assert exact != drifting, "the seed no longer tells the sums apart"
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "rows.csv")
        with open(path, "w", encoding="utf-8") as out:
            out.write("成绩,学分\n")
            for score, credit in rows:
                out.write("%s,%s\n" % (score, credit))
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        environment["LC_ALL"] = "C.UTF-8"
        ran = subprocess.run([program, "calc", "--format", "json", path], capture_output=True,
                             env=environment, check=False, timeout=120)
    result = json.loads(ran.stdout)
    print("exact %s, running float sums %s, printed %s" % (exact, drifting, result["average"]))
    assert ran.returncode == 0, ran.stderr
    assert result["average"] == exact
    assert result["counted"] == ROWS
    return 0


if __name__ == "__main__":
    sys.exit(main())
