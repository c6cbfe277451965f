#!/usr/bin/env python3
"""The window at rest: varnok's demo in a real window on a virtual X server
(Xvfb), sitting at its first click wait.

Measures, in one run:
- the share of one core the whole process uses at the click wait (every
  thread, the audio device's included), its resident memory and its threads;
- the time from exec to the game's first presented frame, against a bare SDL
  program that opens the same window and presents one frame (started the
  same way, in the same run), both with SDL's default renderer and with the
  software renderer varnok uses without a GPU driver.

usage: window_at_rest.py VARNOK BARE_WINDOW GAME_DIR [--seconds N] [--runs N]
Prints a Markdown table. The sound goes to SDL's dummy device, which still
runs the mixer on its own thread as a real device would.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def start_xvfb(work):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        display = pipe.readline().strip()
    if not display:
        sys.exit("Xvfb did not start")
    return xvfb, ":" + display


def first_frame_ms(command, env, pattern):
    """Milliseconds from just before exec to the frame the program reports."""
    started = time.clock_gettime(time.CLOCK_MONOTONIC) * 1000
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True)
    for line in process.stderr:
        match = re.search(pattern, line)
        if match:
            process.kill()
            process.wait()
            return float(match.group(1)) - started
    process.wait()
    sys.exit(f"{command[0]} reported no frame")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def status_field(pid, name):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(name + ":"):
                return int(line.split()[1])
    return 0


def wakeups(pid):
    """Context switches of every thread: about how often the process woke."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as status:
                for line in status:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass
    return total


def at_rest(varnok, game, env, settle, seconds):
    process = subprocess.Popen([varnok, game], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    time.sleep(settle)  # the demo reaches its first click wait well before this
    before = cpu_seconds(process.pid)
    woke = wakeups(process.pid)
    time.sleep(seconds)
    used = cpu_seconds(process.pid) - before
    woke = (wakeups(process.pid) - woke) / seconds
    rss_kb = status_field(process.pid, "VmRSS")
    threads = status_field(process.pid, "Threads")
    process.terminate()
    process.wait()
    return used / seconds * 100, rss_kb / 1024, threads, woke


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("varnok")
    parser.add_argument("bare")
    parser.add_argument("game")
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as work:
        xvfb, display = start_xvfb(work)
        try:
            env = dict(os.environ, DISPLAY=display, HOME=work,
                       XDG_CONFIG_HOME=os.path.join(work, "config"),
                       XDG_DATA_HOME=os.path.join(work, "data"), SDL_AUDIODRIVER="dummy",
                       VARNOK_REPORT_FIRST_FRAME="1")
            env.pop("VARNOK_RENDERER", None)
            env.pop("SDL_RENDER_DRIVER", None)
            rows = []
            for renderer in ("auto", "gpu"):
                run_env = dict(env)
                if renderer != "auto":
                    run_env["VARNOK_RENDERER"] = renderer
                cpu, rss, threads, woke = at_rest(args.varnok, args.game, run_env, 4, args.seconds)
                frames = [first_frame_ms([args.varnok, args.game], run_env,
                                         r"first frame at ([0-9.]+) ms") for _ in range(args.runs)]
                rows.append((f"varnok, VARNOK_RENDERER={renderer}", cpu, rss, threads, woke,
                             statistics.median(frames)))
            for mode in ("software", "default"):
                frames = [first_frame_ms([args.bare, mode], env, r"first frame at ([0-9.]+) ms")
                          for _ in range(args.runs)]
                rows.append((f"bare SDL window, {mode} renderer", None, None, None, None,
                             statistics.median(frames)))
        finally:
            xvfb.terminate()
            xvfb.wait()

    print("| Run | CPU at a click wait | Resident | Threads | Wake-ups a second |"
          f" Exec to first frame (median of {args.runs}) |")
    print("|---|---|---|---|---|---|")
    for name, cpu, rss, threads, woke, frame in rows:
        cells = (["-"] * 4 if cpu is None else
                 [f"{cpu:.2f} %", f"{rss:.0f} MB", str(threads), f"{woke:.0f}"])
        print(f"| {name} | {' | '.join(cells)} | {frame:.0f} ms |")


if __name__ == "__main__":
    main()
