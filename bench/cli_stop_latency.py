#!/usr/bin/env python3
# cli_stop_latency.py: the stop latency of long commands through `tesmo-cli --timeout`, run by
# hand (python3 bench/cli_stop_latency.py build/native/cli/tesmo-cli). For each row the keys run
# once with no limit (the finish time of the timed keys is the whole run less the run of the
# set-up keys alone), then with --timeout 0.005, 0.02 and 0.05 where that is below the finish
# time; the latency is the run's wall time less the set-up run and less the limit, the largest
# of three runs each. A run stopped must print the cancellation text.
import subprocess
import sys
import time

ROWS = [
    ("100000!", "100000", "{FACTORIAL}"),
    ("99999.5!", "99999.5", "{FACTORIAL}"),
    ("sinh 200000", "200000{HYP}", "{SIN}"),
    ("cosh 200000", "200000{HYP}", "{COS}"),
    ("sinh 10^9999", "1{EXP}9999{HYP}", "{SIN}"),
    ("cosh 10^9999", "1{EXP}9999{HYP}", "{COS}"),
    ("sinh 99999 (at the limit)", "99999{HYP}", "{SIN}"),
    ("cosh 99999 (at the limit)", "99999{HYP}", "{COS}"),
    ("1 Lsh 100000, shown in binary", "1{LSH}100000", "={BIN}"),
    ("Mod of 3^62877 (30,000 digits)", "3{POWER}62877={MOD}7", "="),
    ("3^62877 Mod 7^30000", "3{POWER}62877={MOD}7{POWER}30000", "="),
    ("3^(10^9)", "3{POWER}1000000000", "="),
    ("2.5^(10^7)", "2.5{POWER}10000000", "="),
    ("2^144000 (near the limit)", "2{POWER}144000", "="),
    ("2.5^109000 (near the limit)", "2.5{POWER}109000", "="),
    ("sin 10^9999, degrees", "1{EXP}9999", "{SIN}"),
    ("sin 10^9999, radians", "{RADIANS}1{EXP}9999", "{SIN}"),
    ("sin 10^9999, grads", "{GRADS}1{EXP}9999", "{SIN}"),
]
CANCELLED = "操作已取消。"


def run(cli, keys, timeout=None):
    arguments = [cli] + (["--timeout", str(timeout)] if timeout else []) + [keys]
    start = time.perf_counter()
    result = subprocess.run(arguments, capture_output=True, text=True)
    return time.perf_counter() - start, result.stdout.strip()


def best_of(cli, keys, timeout=None, count=3):
    runs = [run(cli, keys, timeout) for _ in range(count)]
    return min(r[0] for r in runs), runs


def main():
    cli = sys.argv[1] if len(sys.argv) > 1 else "build/native/cli/tesmo-cli"
    print("| operation | outcome | finish (ms) | max stop latency via tesmo-cli (ms) |")
    print("|---|---|---|---|")
    for name, set_up, timed in ROWS:
        set_up_time, _ = best_of(cli, set_up)
        whole_time, runs = best_of(cli, set_up + timed)
        outcome = runs[0][1][:40]
        finish_ms = (whole_time - set_up_time) * 1000
        latencies = []
        for limit in (0.005, 0.02, 0.05):
            if limit * 1000 >= finish_ms:
                continue
            for _ in range(3):
                wall, shown = run(cli, set_up + timed, limit)
                if shown != CANCELLED:
                    print(f"{name}: stopped at {limit} s but shows {shown!r}", file=sys.stderr)
                    continue
                latencies.append((wall - set_up_time - limit) * 1000)
        latency = f"{max(latencies):.1f}" if latencies else "finishes first"
        print(f"| {name} | {outcome} | {finish_ms:.1f} | {latency} |")


main()
