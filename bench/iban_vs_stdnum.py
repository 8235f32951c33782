#!/usr/bin/python3
"""Checks the same 100,000 IBAN with python-stdnum's iban.validate and with PLUVEX's
Tdma::CheckIBAN (bench_iban, which also looks up bank and branch), and prints the ratio.

The IBAN are mostly valid Italian ones of real ABI codes (a part of them with a branch in
the table, some written in groups of four or in lower case), some foreign and some wrong
(a changed digit, a missing digit, a slash). Needs Debian's python3-stdnum.

Run: /usr/bin/python3 bench/iban_vs_stdnum.py build/bin/bench_iban [count] [runs]
"""
import os
import random
import statistics
import string
import subprocess
import sys
import tempfile
import time

try:
    from stdnum import iban as stdnum_iban
    from stdnum.exceptions import ValidationError
except ImportError:
    sys.exit("python-stdnum is missing: apt-get install python3-stdnum (and run with /usr/bin/python3)")

# Real ABI codes of Italian banks; the table keeps them without the leading 0.
BANKS = [
    ("01005", "BANCA NAZIONALE DEL LAVORO"), ("01030", "BANCA MONTE DEI PASCHI DI SIENA"),
    ("02008", "UNICREDIT"), ("03002", "UNICREDIT (EX BANCA DI ROMA)"), ("03015", "FINECOBANK"),
    ("03032", "CREDITO EMILIANO"), ("03062", "BANCA MEDIOLANUM"), ("03069", "INTESA SANPAOLO"),
    ("03104", "DEUTSCHE BANK"), ("03111", "UNIONE DI BANCHE ITALIANE"), ("03268", "BANCA SELLA"),
    ("03440", "BANCO DI DESIO E DELLA BRIANZA"), ("05034", "BANCO BPM"), ("05387", "BPER BANCA"),
    ("05584", "BANCA POPOLARE DI MILANO"), ("05696", "BANCA POPOLARE DI SONDRIO"),
    ("06230", "CREDIT AGRICOLE ITALIA"), ("07601", "POSTE ITALIANE"), ("08327", "BCC DI ROMA"),
    ("03589", "ALLIANZ BANK FINANCIAL ADVISORS"),
]
CITIES = [("01600", "MILANO", "20121", "MI"), ("03200", "ROMA", "00187", "RM"), ("01000", "TORINO", "10121", "TO"),
          ("02400", "BOLOGNA", "40121", "BO"), ("02800", "FIRENZE", "50123", "FI"), ("03400", "NAPOLI", "80133", "NA")]
FOREIGN = [("DE", "8n10n"), ("GB", "4a6n8n"), ("AT", "5n11n"), ("CH", "5n12c"), ("NL", "4a10n"), ("FR", "5n5n11n2n")]


def remainder(text):
    s = text[4:] + text[:4]
    return int("".join(str(int(c, 36)) for c in s)) % 97


def with_check(country, bban):
    return "%s%02d%s" % (country, 98 - remainder(country + "00" + bban), bban)


def chars(rng, n, kind):
    alphabet = {"n": string.digits, "a": string.ascii_uppercase, "c": string.digits + string.ascii_uppercase}[kind]
    return "".join(rng.choice(alphabet) for _ in range(n))


def make_ibans(count, rng):
    out = []
    for i in range(count):
        kind = rng.random()
        if kind < 0.05:
            country, layout = rng.choice(FOREIGN)
            bban, n = "", ""
            for ch in layout:
                if ch.isdigit():
                    n += ch
                else:
                    bban += chars(rng, int(n), ch)
                    n = ""
            out.append(with_check(country, bban))
            continue
        abi = rng.choice(BANKS)[0]
        cab = rng.choice(CITIES)[0] if rng.random() < 0.5 else chars(rng, 5, "n")
        iban = with_check("IT", chars(rng, 1, "a") + abi + cab + chars(rng, 12, "n"))
        if kind < 0.08:  # wrong: a changed digit, a missing one, a slash
            pos = rng.randrange(5, 27)
            how = rng.randrange(3)
            if how == 0:
                iban = iban[:pos] + str((int(iban[pos]) + 1) % 10) + iban[pos + 1:] if iban[pos].isdigit() else iban[:-1]
            elif how == 1:
                iban = iban[:pos] + iban[pos + 1:]
            else:
                iban = iban[:pos] + "/" + iban[pos + 1:]
        elif kind < 0.12:
            iban = " ".join(iban[j:j + 4] for j in range(0, len(iban), 4))
        elif kind < 0.14:
            iban = iban.lower()
        out.append(iban)
    return out


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    bench = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    rng = random.Random(35)
    ibans = make_ibans(count, rng)

    with tempfile.TemporaryDirectory() as tmp:
        ibans_path = os.path.join(tmp, "ibans.txt")
        banks_path = os.path.join(tmp, "banks.txt")
        with open(ibans_path, "w") as f:
            f.write("\n".join(ibans) + "\n")
        with open(banks_path, "w") as f:
            for abi, name in BANKS:
                f.write("B;%s;%s\n" % (abi[1:] if abi.startswith("0") else abi, name))
                for cab, city, cap, prov in CITIES:
                    f.write("A;%s;%s;VIA ROMA %d;%s;%s;%s\n" % (abi, cab, int(cab) % 97, cap, city, prov))
        env = dict(os.environ, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"))
        # Rounds of one stdnum pass and one bench_iban run each, so that both meet the same load
        # of the machine; the ratio is the median of the rounds'.
        ratios, stdnum_times, our_times, valid, summary = [], [], [], 0, ""
        for _ in range(runs):
            valid = 0
            start = time.thread_time()  # CPU time: a busy machine's waiting left out
            for text in ibans:
                try:
                    stdnum_iban.validate(text)
                    valid += 1
                except ValidationError:
                    pass
            stdnum_ns = (time.thread_time() - start) * 1e9 / count
            result = subprocess.run([bench, ibans_path, banks_path, "3"], env=env, check=True, capture_output=True,
                                    text=True)
            ours = None
            for line in result.stdout.splitlines():
                if line.startswith("PLUVEX CheckIBAN: median "):
                    ours = float(line.split()[3])
                else:
                    summary = line
            if ours is None:
                sys.exit("bench_iban printed no figure")
            stdnum_times.append(stdnum_ns)
            our_times.append(ours)
            ratios.append(stdnum_ns / ours)
    print("python-stdnum %s iban.validate: median %.1f ns of CPU an IBAN (%d valid)" %
          (getattr(__import__("stdnum"), "__version__", "?"), statistics.median(stdnum_times), valid))
    print(summary)
    print("PLUVEX CheckIBAN: median %.1f ns of CPU an IBAN" % statistics.median(our_times))
    print("ratio, median of %d rounds: PLUVEX is %.0f times as fast as python-stdnum (goal: 100; rounds: %s)" %
          (runs, statistics.median(ratios), ", ".join("%.0f" % r for r in ratios)))

if __name__ == "__main__":
    main()
