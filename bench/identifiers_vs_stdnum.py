#!/usr/bin/python3
"""Checks the same 100,000 partite IVA with python-stdnum's it.iva.validate and with PLUVEX's
Tdma::CheckPartitaIVA (bench_identifiers, which also looks up the VAT office), and the same
100,000 codici fiscali with it.codicefiscale.validate and Tdma::CheckCodiceFiscale, and prints
the ratios. Rounds of one stdnum pass and one bench_identifiers run each, so that both meet the
same load of the machine; CPU time of the checking thread. Needs Debian's python3-stdnum.

The partite IVA are mostly valid ones of offices 001-100 (the table holds offices 001-100),
some with blanks around them, some wrong (a changed digit, a missing digit, a letter).

Run: /usr/bin/python3 bench/identifiers_vs_stdnum.py build/bin/bench_identifiers [count] [runs]
"""
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

try:
    import stdnum
    from stdnum.exceptions import ValidationError
    from stdnum.it import codicefiscale as stdnum_cf
    from stdnum.it import iva as stdnum_iva
except ImportError:
    sys.exit("python-stdnum is missing: apt-get install python3-stdnum (and run with /usr/bin/python3)")

MONTHS = "ABCDEHLMPRST"
PROVINCES = ["MI", "RM", "TO", "BO", "FI", "NA", "PI", "GE", "VE", "BA"]


def luhn_digit(number):
    total = 0
    for i, c in enumerate(number):
        d = int(c)
        if i % 2:
            d *= 2
            d = d - 9 if d > 9 else d
        total += d
    return str((10 - total % 10) % 10)


def make_pivas(count, rng):
    out = []
    for _ in range(count):
        body = "%07d%03d" % (rng.randrange(1, 10000000), rng.randrange(1, 101))
        code = body + luhn_digit(body)
        kind = rng.random()
        if kind < 0.03:  # wrong
            pos = rng.randrange(11)
            how = rng.randrange(3)
            if how == 0:
                code = code[:pos] + str((int(code[pos]) + 1) % 10) + code[pos + 1:]
            elif how == 1:
                code = code[:pos] + code[pos + 1:]
            else:
                code = code[:pos] + "A" + code[pos + 1:]
        elif kind < 0.06:
            code = " " + code + " "
        out.append(code)
    return out


def make_cfs(count, rng):
    out = []
    letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    for _ in range(count):
        name = "".join(rng.choice(letters) for _ in range(6))
        day = rng.randrange(1, 29) + (40 if rng.random() < 0.5 else 0)
        body = "%s%02d%s%02d%s%03d" % (name, rng.randrange(100), rng.choice(MONTHS), day, rng.choice("ABCDEFGHLMZ"),
                                       rng.randrange(1, 1000))
        code = body + stdnum_cf.calc_check_digit(body)
        if rng.random() < 0.03:
            code = code[:-1] + ("A" if code[-1] != "A" else "B")
        out.append(code)
    return out


def timed(check, codes):
    valid = 0
    start = time.thread_time()
    for text in codes:
        try:
            check(text)
            valid += 1
        except ValidationError:
            pass
    return (time.thread_time() - start) * 1e9 / len(codes), valid


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    bench = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    rng = random.Random(41)
    kinds = [("piva", "partita IVA", stdnum_iva.validate, make_pivas(count, rng)),
             ("cf", "codice fiscale", stdnum_cf.validate, make_cfs(count, rng))]
    env = dict(os.environ, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"))
    with tempfile.TemporaryDirectory() as tmp:
        offices = os.path.join(tmp, "offices.txt")
        with open(offices, "w") as f:
            for n in range(1, 101):
                f.write("%03d;UFFICIO %d;%s\n" % (n, n, PROVINCES[n % len(PROVINCES)]))
        for kind, label, check, codes in kinds:
            path = os.path.join(tmp, kind + ".txt")
            with open(path, "w") as f:
                f.write("\n".join(codes) + "\n")
            ratios, theirs, ours, summary, valid = [], [], [], "", 0
            for _ in range(runs):
                ns, valid = timed(check, codes)
                result = subprocess.run([bench, kind, path, offices, "3"], env=env, check=True, capture_output=True,
                                        text=True)
                mine = None
                for line in result.stdout.splitlines():
                    if line.startswith("PLUVEX "):
                        mine = float(line.split("median ")[1].split()[0])
                    else:
                        summary = line
                if mine is None:
                    sys.exit("bench_identifiers printed no figure")
                theirs.append(ns)
                ours.append(mine)
                ratios.append(ns / mine)
            print("%s: python-stdnum %s %.1f ns of CPU a code (%d valid); PLUVEX %.1f ns (%s); "
                  "ratio, median of %d rounds: %.1f (rounds: %s)" %
                  (label, stdnum.__version__, statistics.median(theirs), valid, statistics.median(ours), summary,
                   runs, statistics.median(ratios), ", ".join("%.0f" % r for r in ratios)))


if __name__ == "__main__":
    main()
