#!/usr/bin/env python3
"""The measuring half of bench/side-by-side; run it through that script.

Starts the utility and the reference poller one after the other, alternating,
each in a scratch folder of its own with a settings file that points at the
simulator's namespace, captures their datagrams on the veth pair, and prints
for each run and program: CPU share of one core over the measuring window,
memory, time from start to the first datagram on the wire, and the cadence of
the polls, then the ratios of the utility's figures to the poller's.
"""

import argparse
import glob
import os
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import time

MAIN_TITLE = "^Vexo-Quad Encoder/Decoder"
# Window menu entries, by their mnemonics, and the titles of what they open.
EXTRA_WINDOWS = [("s", "Link Statistics"), ("p", "Plot Counts")]

# Ratio targets, utility over poller: shown beside the figures.
TARGETS = {"plain": {"CPU": 1.2, "RSS": 1.15, "first datagram": 1.1},
           "windows": {"CPU": 1.5, "RSS": 1.3}}


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--utility", required=True)
    parser.add_argument("--reference", required=True)
    parser.add_argument("--board", required=True, help="the simulator's address")
    parser.add_argument("--host", required=True, help="this machine's address on the veth pair")
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--interface", required=True, help="the veth end on this machine")
    parser.add_argument("--runs", type=int, default=2)
    parser.add_argument("--settle", type=float, default=5)
    parser.add_argument("--window", type=float, default=20)
    parser.add_argument("--work", required=True, help="a scratch folder")
    parser.add_argument("--only", choices=["plain", "windows"], help="one pass of the two")
    return parser.parse_args()


# --- what the system says about a process ---------------------------------

def cpu_seconds(pid):
    """Time on a CPU of all the process's threads, from their schedstat (ns)."""
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(path) as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # a thread that just ended
    return total / 1e9


def memory_kib(pid):
    """Resident set, proportional set and unique (private) set, in KiB."""
    figures = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                figures["RSS"] = int(line.split()[1])
    with open(f"/proc/{pid}/smaps_rollup") as f:
        fields = {}
        for line in f:
            parts = line.split()
            if len(parts) >= 2 and parts[0].endswith(":") and parts[1].isdigit():
                fields[parts[0][:-1]] = int(parts[1])
    figures["PSS"] = fields.get("Pss", 0)
    figures["USS"] = fields.get("Private_Clean", 0) + fields.get("Private_Dirty", 0)
    return figures


def x_server_pid():
    display = os.environ.get("DISPLAY", "")
    number = display.lstrip(":").split(".")[0]
    try:
        with open(f"/tmp/.X{number}-lock") as f:
            return int(f.read().strip())
    except (OSError, ValueError):
        return None


# --- the capture -----------------------------------------------------------

def start_capture(args, path):
    capture = subprocess.Popen(
        ["tcpdump", "-i", args.interface, "-n", "-U", "-w", path,
         "--time-stamp-precision=nano",
         f"udp and src host {args.host} and dst host {args.board} and dst port {args.port}"],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    line = capture.stderr.readline()  # "listening on ..." once it captures
    if "listening" not in line:
        capture.kill()
        sys.exit(f"side-by-side: tcpdump did not start: {line.strip()}")
    return capture


def read_pcap(path):
    """Timestamps (wall clock, seconds) of the captured packets."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 24:
        return []
    magic = struct.unpack_from("<I", data, 0)[0]
    endian, fraction = {0xA1B2C3D4: ("<", 1e-6), 0xA1B23C4D: ("<", 1e-9),
                        0xD4C3B2A1: (">", 1e-6), 0x4D3CB2A1: (">", 1e-9)}[magic]
    stamps = []
    offset = 24
    while offset + 16 <= len(data):
        seconds, part, captured, _ = struct.unpack_from(endian + "IIII", data, offset)
        stamps.append(seconds + part * fraction)
        offset += 16 + captured
    return stamps


# --- the programs ----------------------------------------------------------

def scratch_folder(args, name):
    folder = os.path.join(args.work, name)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "ZAVK_Quad_Encoder.ini"), "w") as f:
        f.write("[Network]\n"
                f"    ALT_IP_Address = '{args.board}'\n"
                f"    ALT_IP_PORT    = {args.port}\n"
                "[EndBlock]\n[End]\n")
    return folder


def program_environment(args):
    """The same small environment for both programs."""
    home = os.path.join(args.work, "home")
    runtime = os.path.join(args.work, "runtime")
    os.makedirs(home, exist_ok=True)
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    environment = {"PATH": "/usr/bin:/bin", "HOME": home, "XDG_RUNTIME_DIR": runtime,
                   "LANG": "C.UTF-8", "QT_QPA_PLATFORM": "xcb",
                   "DISPLAY": os.environ["DISPLAY"]}
    if "XAUTHORITY" in os.environ:
        environment["XAUTHORITY"] = os.environ["XAUTHORITY"]
    return environment


def xdotool(*arguments, timeout=10):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True,
                          timeout=timeout).stdout.strip()


def window_named(title, timeout):
    """The first window whose name matches, asked for again and again: a
    search that meets a window closing (the menu) ends with an X error."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        found = xdotool("search", "--name", title)
        if found:
            return found.split("\n")[0]
        time.sleep(0.1)
    return ""


def open_extra_windows():
    """Opens the statistics and plot windows through the window menu; a key
    typed while the menu was still opening is tried again."""
    main = window_named(MAIN_TITLE, 30)
    for mnemonic, title in EXTRA_WINDOWS:
        for _ in range(3):
            xdotool("windowfocus", "--sync", main)
            time.sleep(0.3)
            xdotool("key", "shift+F10")
            time.sleep(0.5)
            xdotool("key", mnemonic)
            if window_named(f"^{title}$", 5):
                break
            xdotool("key", "Escape")
        else:
            sys.exit(f"side-by-side: the window menu did not open {title}")


def run_once(path, folder, environment, settle, window, with_windows, x_server):
    started = time.time()
    process = subprocess.Popen([path], cwd=folder, env=environment,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if with_windows:
            open_extra_windows()
        time.sleep(settle)
        if process.poll() is not None:
            sys.exit(f"side-by-side: {os.path.basename(path)} ended early")
        cpu_before, x_before, window_start = cpu_seconds(process.pid), cpu_seconds(x_server), time.time()
        time.sleep(window)
        cpu_after, x_after, window_end = cpu_seconds(process.pid), cpu_seconds(x_server), time.time()
        memory = memory_kib(process.pid)
    finally:
        process.terminate()
        process.wait()
    elapsed = window_end - window_start
    return {"started": started, "window": (window_start, window_end),
            "CPU": 100 * (cpu_after - cpu_before) / elapsed,
            "X server CPU": 100 * (x_after - x_before) / elapsed, **memory}


def add_wire_figures(run, stamps):
    start, end = run["window"]
    sent = [t for t in stamps if run["started"] <= t <= end]
    if not sent:
        sys.exit("side-by-side: a program sent nothing (is the port in use on this machine?)")
    run["first datagram"] = 1000 * (sent[0] - run["started"])
    inside = [t for t in sent if start <= t <= end]
    gaps = sorted(1000 * (b - a) for a, b in zip(inside, inside[1:]))
    run["median"] = statistics.median(gaps)
    run["p95"] = gaps[min(len(gaps) - 1, round(0.95 * (len(gaps) - 1)))]
    run["max"] = gaps[-1]


# --- the report ------------------------------------------------------------

COLUMNS = [("CPU", "CPU %", "{:8.2f}"), ("RSS", "RSS MiB", "{:8.1f}"),
           ("PSS", "PSS MiB", "{:8.1f}"), ("USS", "USS MiB", "{:8.1f}"),
           ("first datagram", "1st dgram ms", "{:12.1f}"), ("median", "median ms", "{:9.2f}"),
           ("p95", "p95 ms", "{:7.2f}"), ("max", "max ms", "{:7.2f}"),
           ("X server CPU", "Xvfb CPU %", "{:10.2f}")]
MEMORY = {"RSS", "PSS", "USS"}


def row(label, figures):
    cells = []
    for key, heading, form in COLUMNS:
        value = figures[key] / 1024 if key in MEMORY else figures[key]
        cells.append(form.format(value).rjust(len(heading)))
    return f"{label:<16}" + "  ".join(cells)


def report(pass_name, title, runs):
    print(f"\n{title}")
    print(f"{'run':<16}" + "  ".join(heading for _, heading, _ in COLUMNS))
    for number, (name, run) in enumerate(runs, 1):
        print(row(f"{number} {name}", run))
    medians = {}
    for name in ("utility", "reference"):
        mine = [run for n, run in runs if n == name]
        medians[name] = {key: statistics.median(run[key] for run in mine) for key, _, _ in COLUMNS}
        print(row(f"median {name}", medians[name]))
    ratios = {key: medians["utility"][key] / medians["reference"][key]
              for key in ("CPU", "RSS", "PSS", "USS", "first datagram", "X server CPU")
              if medians["reference"][key] > 0}
    targets = TARGETS[pass_name]
    print("utility / reference: " + ", ".join(
        f"{key} {value:.2f}" + (f" (target <= {targets[key]})" if key in targets else "")
        for key, value in ratios.items()))
    u = medians["utility"]
    print(f"utility cadence: median {u['median']:.2f} ms, p95 {u['p95']:.2f} ms, "
          f"max {u['max']:.2f} ms (target: median 30.0 +- 0.2, p95 within 1 ms of it)")


def main():
    args = parse_arguments()
    for tool in ("tcpdump", "xdotool"):
        if not shutil.which(tool):
            sys.exit(f"side-by-side: {tool} is not installed (scripts/setup installs it)")
    environment = program_environment(args)
    programs = {"utility": (args.utility, scratch_folder(args, "utility")),
                "reference": (args.reference, scratch_folder(args, "reference"))}
    x_server = x_server_pid()
    capture_path = os.path.join(args.work, "polls.pcap")
    capture = start_capture(args, capture_path)
    load_before = os.getloadavg()
    try:
        # Once each first, so that neither meets a cold file cache.
        for path, folder in programs.values():
            run_once(path, folder, environment, 1, 1, False, x_server)
        passes = {}
        for pass_name in [args.only] if args.only else ["plain", "windows"]:
            passes[pass_name] = []
            for _ in range(args.runs):
                for name, (path, folder) in programs.items():
                    with_windows = pass_name == "windows" and name == "utility"
                    passes[pass_name].append((name, run_once(
                        path, folder, environment, args.settle, args.window, with_windows,
                        x_server)))
    finally:
        time.sleep(0.5)  # the last datagrams reach the file
        capture.send_signal(signal.SIGINT)
        capture.wait()
    load_after = os.getloadavg()
    stamps = read_pcap(capture_path)
    for runs in passes.values():
        for _, run in runs:
            add_wire_figures(run, stamps)

    print(f"side by side: {args.runs} runs of each program per pass, alternating; "
          f"{args.settle:g} s settle, {args.window:g} s window; {os.cpu_count()} CPUs; "
          f"load average {load_before[0]:.2f} before, {load_after[0]:.2f} after")
    print("CPU: share of one core, all threads (schedstat); RSS: resident set (VmRSS); "
          "PSS: proportional set; USS: private pages (smaps_rollup); 1st dgram: from start "
          "to the first datagram on the wire; cadence from capture stamps")
    titles = {"plain": "Main window only:",
              "windows": "With Link Statistics and Plot Counts open (the poller as before):"}
    for pass_name, runs in passes.items():
        report(pass_name, titles[pass_name], runs)


if __name__ == "__main__":
    main()
