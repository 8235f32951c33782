#!/usr/bin/python3
"""Prints each form the way a user does and, beside it, the floor that Qt's own PDF writer sets
for the same pages (print_bench FORM and print_bench FORM --floor, each in a process of its
own), in rounds that interleave every measure so that all of them meet the same load of the
machine. Then the F23 fill and save in both formats (f23_bench) and the identifier checks
against python-stdnum (identifiers_vs_stdnum.py, bench_iban through iban_vs_stdnum.py).

Figures are processor time of the process (what a busy machine leaves out of the waiting),
medians over the rounds; a ratio is the median of the rounds' own ratios. "cold" is the first
print of a process, "warm" the median of the later prints of that process.

Run: /usr/bin/python3 bench/print_vs_floor.py build/bin [rounds] [--quick]
     (--quick leaves out the 10,000-row F24 Elide, the slowest measure)
"""
import os
import re
import statistics
import subprocess
import sys
import time

FORMS = [
    # label, print_bench arguments, prints a process (the first one cold), goal of print / floor
    ("F24, three full forms", ["f24"], 6, 1.2),
    ("F24 Elide 100 rows", ["f24elide", "--rows", "100"], 4, 1.3),
    ("F24 Elide 1,000 rows", ["f24elide", "--rows", "1000"], 2, 1.3),
    ("F24 Elide 10,000 rows", ["f24elide", "--rows", "10000"], 1, 1.3),
    ("Modello 69", ["mod69"], 6, 1.2),
    ("RLI", ["rli"], 6, 1.2),
]
# the floors: texts drawn from glyphs laid out before the timing (the PDF writer alone), and
# texts drawn with one drawText at a point (a bare program that lays nothing out in boxes)
MODES = [("engine", []), ("floorglyphs", ["--floor-glyphs"]), ("floor", ["--floor"])]
LINE = re.compile(r"(\S+) (engine|floorglyphs|floor) pages (\d+) bytes (\d+) cold_cpu ([\d.]+) cold_wall ([\d.]+) "
                  r"warm_cpu ([\d.]+) warm_wall ([\d.]+)")


def load():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def run(cmd, env):
    out = subprocess.run(cmd, env=env, check=True, capture_output=True, text=True).stdout
    return out


def print_bench(binary, args, runs, mode_args, env):
    cmd = [binary] + args + ["--runs", str(runs)] + mode_args
    m = LINE.search(run(cmd, env))
    if not m:
        sys.exit("print_bench printed no figures: %s" % " ".join(cmd))
    return {"pages": int(m.group(3)), "bytes": int(m.group(4)), "cold": float(m.group(5)),
            "cold_wall": float(m.group(6)), "warm": float(m.group(7)), "warm_wall": float(m.group(8))}


def med(values):
    return statistics.median(values) if values else float("nan")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    bindir = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[2].isdigit() else 15
    quick = "--quick" in sys.argv
    env = dict(os.environ, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"))
    bench = os.path.join(bindir, "print_bench")
    forms = [f for f in FORMS if not (quick and f[1][-1] == "10000")]
    results = {f[0]: {m[0]: [] for m in MODES} for f in forms}
    f23 = {".odt": {"wall": [], "cpu": []}, ".docx": {"wall": [], "cpu": []}}
    loads = [load()]
    started = time.time()
    for r in range(rounds):
        for label, args, runs, _ in forms:
            modes = MODES[r % len(MODES):] + MODES[:r % len(MODES)]  # each mode first in turn
            for mode, mode_args in modes:
                results[label][mode].append(print_bench(bench, args, runs, mode_args, env))
        for line in run([os.path.join(bindir, "f23_bench"), "5"], env).splitlines():
            m = re.match(r"F23(\.\w+): .*wall median ([\d.]+) ms .*CPU median ([\d.]+) ms", line)
            if m:
                f23[m.group(1)]["wall"].append(float(m.group(2)))
                f23[m.group(1)]["cpu"].append(float(m.group(3)))
        loads.append(load())
        print("round %d of %d done, load %s" % (r + 1, rounds, loads[-1]), file=sys.stderr)

    print("%d interleaved rounds in %.0f s; load average (1, 5, 15 min) at the start %s, at the end %s" %
          (rounds, time.time() - started, loads[0], loads[-1]))
    print("processor time in ms, medians of the rounds; ratio = median of the rounds' own ratios; later prints = "
          "median of the prints after the first in each process")
    print("| measure | pages | print (prepare + PDF) | floor: glyphs | ratio | floor: drawText | ratio | goal "
          "| first print in the process | first / later | goal |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for label, _, runs, goal in forms:
        e, g, f = (results[label][m] for m in ("engine", "floorglyphs", "floor"))
        key = "warm" if runs > 1 else "cold"  # one print a process: the first, against the floors' first
        ratio_g = med([a[key] / b[key] for a, b in zip(e, g)])
        ratio_f = med([a[key] / b[key] for a, b in zip(e, f)])
        if runs > 1:
            cold = "%.1f | %.2f | %s" % (med([a["cold"] for a in e]), med([a["cold"] / a["warm"] for a in e]),
                                         "<= 1.3" if label.startswith("F24,") else "")
        else:
            cold = "(the print itself; %.0f ms elapsed) | | " % med([a["cold_wall"] for a in e])
        print("| %s | %d | %.1f | %.1f | %.2f | %.1f | %.2f | <= %.1f | %s |" %
              (label, e[0]["pages"], med([a[key] for a in e]), med([b[key] for b in g]), ratio_g,
               med([b[key] for b in f]), ratio_f, goal, cold))
    elide = {f[1][-1]: f[0] for f in forms if f[1][0] == "f24elide"}
    if "1000" in elide and "10000" in elide:
        # cost per page from 1,000 to 10,000 rows: the first print of each process
        k = [a["cold"] for a in results[elide["10000"]]["engine"]]
        one = [a["cold"] for a in results[elide["1000"]]["engine"]]
        pages = results[elide["10000"]]["engine"][0]["pages"] / results[elide["1000"]]["engine"][0]["pages"]
        print("F24 Elide 1,000 -> 10,000 rows: %.1fx the processor time for %.1fx the pages" %
              (med(k) / med(one), pages))
    for ext in (".odt", ".docx"):
        print("F23%s fill + save: %.2f ms elapsed, %.2f ms processor (medians of the rounds' medians of 5; "
              "goal: < 20 ms elapsed)" % (ext, med(f23[ext]["wall"]), med(f23[ext]["cpu"])))
    here = os.path.dirname(os.path.abspath(__file__))
    ids = run(["/usr/bin/python3", os.path.join(here, "identifiers_vs_stdnum.py"),
               os.path.join(bindir, "bench_identifiers"), "100000", str(rounds)], env)
    print(ids.rstrip())
    print("load average at the end: %s" % load())


if __name__ == "__main__":
    main()
