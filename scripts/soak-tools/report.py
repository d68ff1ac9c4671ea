#!/usr/bin/python3
"""Turns a soak run's raw records into its CSV, its plot and its verdict.

usage: report.py RUN-FOLDER

The folder holds: start (wall time of the start), polls (wall time of every
poll seen on the wire), samples (wall time, resident kB, CPU ticks of the
utility, every 10 s), indicator (wall time and state at each change, as a
screen reader hears it) and toggles (wall time and phase, silent or
answering, of each toggle of the simulated board). Writes soak.csv and
soak.png there and exits 0 when the run passed.
"""
import os
import statistics
import subprocess
import sys

GROWTH_LIMIT_KB = 1024
LATEST_TICK_MS = 100
SETTLE_S = 60


def read(folder, name):
    with open(os.path.join(folder, name)) as f:
        return [line.split() for line in f if line.strip()]


def gaps_ms(times):
    return [(b - a) * 1000 for a, b in zip(times, times[1:])]


def main(folder):
    start = float(read(folder, "start")[0][0])
    clock_ticks = os.sysconf("SC_CLK_TCK")
    polls = sorted(float(p[0]) for p in read(folder, "polls"))
    samples = [(float(t), int(rss), int(cpu)) for t, rss, cpu in read(folder, "samples")]
    # "none": the window has closed at the end of the run.
    indicator = [(float(t), state) for t, state in read(folder, "indicator") if state != "none"]
    toggles = [(float(t), phase) for t, phase in read(folder, "toggles")]

    rows = []
    for (t0, _, cpu0), (t1, rss1, cpu1) in zip(samples, samples[1:]):
        window = [p for p in polls if t0 <= p < t1]
        gaps = gaps_ms(window) or [0.0]
        changes = sum(1 for t, _ in indicator if t0 <= t < t1)
        rows.append({
            "time_s": round(t1 - start, 1),
            "rss_kb": rss1,
            "cpu_percent": round(100.0 * (cpu1 - cpu0) / clock_ticks / (t1 - t0), 2),
            "polls": len(window),
            "median_gap_ms": round(statistics.median(gaps), 2),
            "p95_gap_ms": round(sorted(gaps)[int(0.95 * (len(gaps) - 1))], 2),
            "max_gap_ms": round(max(gaps), 2),
            "indicator_changes": changes,
        })
    with open(os.path.join(folder, "soak.csv"), "w") as f:
        f.write(",".join(rows[0].keys()) + "\n")
        for row in rows:
            f.write(",".join(str(v) for v in row.values()) + "\n")

    failures = []
    settled = [r["rss_kb"] for r in rows if r["time_s"] >= SETTLE_S]
    growth = max(settled) - settled[0] if settled else 0
    if growth >= GROWTH_LIMIT_KB:
        failures.append(f"memory grew by {growth} kB after the first minute")
    all_gaps = gaps_ms(polls)
    latest = max(all_gaps) if all_gaps else 0
    if latest > LATEST_TICK_MS:
        failures.append(f"a tick came {latest:.1f} ms after the one before")

    # Each phase of the board must show on the indicator before the next one.
    delays = {"silent": [], "answering": []}
    wanted = {"silent": "not-connected", "answering": "connected"}
    for (t, phase), end in zip(toggles, [t for t, _ in toggles[1:]] + [float("inf")]):
        seen = [s for s in indicator if t < s[0] < end and s[1] == wanted[phase]]
        if not seen:
            failures.append(f"the indicator never showed {wanted[phase]} while the board was "
                            f"{phase} from {t - start:.1f} s")
        else:
            delays[phase].append((seen[0][0] - t) * 1000)
    unexpected = 0
    for t, state in indicator:
        phase = [p for s, p in toggles if s <= t]
        if phase and state != wanted[phase[-1]]:
            unexpected += 1
    if unexpected:
        failures.append(f"{unexpected} indicator changes against the board's phase")

    plot(folder)
    print(f"run: {(polls[-1] - polls[0]) / 60 if polls else 0:.1f} min, {len(polls)} polls, "
          f"{len(toggles)} toggles of the board")
    print(f"memory: {settled[0] if settled else 0} kB after the first minute, growth {growth} kB")
    gap_sorted = sorted(all_gaps)
    print(f"cadence: median {statistics.median(all_gaps):.2f} ms, "
          f"p95 {gap_sorted[int(0.95 * (len(gap_sorted) - 1))]:.2f} ms, max {latest:.2f} ms")
    cpu = [r["cpu_percent"] for r in rows]
    print(f"CPU: mean {statistics.mean(cpu):.2f} % of a core, max {max(cpu):.2f} %")
    for phase, values in delays.items():
        if values:
            print(f"{wanted[phase]} shown {statistics.median(values):.0f} ms (median), "
                  f"{max(values):.0f} ms (max) after the board went {phase}, {len(values)} times")
    for failure in failures:
        print(f"FAIL: {failure}")
    print("PASS" if not failures else "FAILED")
    return 0 if not failures else 1


def plot(folder):
    script = f"""
set datafile separator ','
set terminal pngcairo size 1000,700 font 'Liberation Sans,10'
set output '{folder}/soak.png'
set multiplot layout 3,1 title 'Soak: the utility against a faulty simulated board'
set offsets 0, 0, graph 0.1, 0
set key off
set xlabel 'minutes'
set ylabel 'resident MB'
set yrange [0:*]
plot '{folder}/soak.csv' every ::1 using ($1/60):($2/1024) with lines lw 2
set ylabel 'CPU % of a core'
plot '{folder}/soak.csv' every ::1 using ($1/60):3 with lines lw 2
set ylabel 'tick gap ms'
set yrange [0:*]
set key top right
plot '{folder}/soak.csv' every ::1 using ($1/60):7 with lines lw 2 title 'max', \\
     '' every ::1 using ($1/60):6 with lines lw 2 title 'p95', \\
     '' every ::1 using ($1/60):5 with lines lw 2 title 'median'
unset multiplot
"""
    subprocess.run(["gnuplot"], input=script, text=True, check=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
