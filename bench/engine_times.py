#!/usr/bin/env python3
"""How long runeward-tool engine takes to answer `play`, as a host sees it.

For each board size and thinking level the engine plays games against itself (it is told to
play each side in turn, no board needed) and every answer is timed from the `play` line
written to the `move` line read: the median and the slowest. With --time it thinks by the
clock: the host sends small clocks and each answer is compared with the share the engine
reports in its status lines; the worst overrun is the longest answer past its share.

    bench/engine_times.py --tool build/rel/bin/runeward-tool [--sizes 7 9 11 13]
                          [--half-moves 20] [--personalities 0 16] [--clocks 400 2000 10000]

Run it from anywhere; the engine is started in the folder of the tool (its rsys/ is there).
Use an optimised build on a quiet machine. On a busy one, --cpu times each answer by the
processor time the engine spent on it (Linux, /proc; 10 ms steps), which is what the answer
takes on an idle core: the search runs on one thread and waits for nothing.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

HIGHEST_LEVEL = {5: 8, 7: 7, 9: 6, 11: 5, 13: 4}
RULES = "dim:{n} esc:e surf:n atkf:y tfr:d ka:y ks:s cor: cenhe: start:"
LAYOUT = {
    5: "/1t1t1/t1T1t/1TKT1/t1T1t/1t1t1/",
    7: "/1tt1tt1/t2T2t/t2T2t/1TTKTT1/t2T2t/t2T2t/1tt1tt1/",
    9: "/3ttt3/4t4/4T4/t3T3t/ttTTKTTtt/t3T3t/4T4/4t4/3ttt3/",
    11: "/3ttttt3/5t5/11/t4T4t/t3TTT3t/tt1TTKTT1tt/t3TTT3t/t4T4t/11/5t5/3ttttt3/",
    13: "/3ttttttt3/6t6/13/t5T5t/t5T5t/t4TTT4t/tt1TTTKTTT1tt/t4TTT4t/t5T5t/t5T5t/13/6t6/"
        "3ttttttt3/",
}


class Engine:
    def __init__(self, tool, options):
        self.proc = subprocess.Popen(
            [os.path.abspath(tool), "engine"] + options, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            cwd=os.path.dirname(os.path.abspath(tool)), text=True, bufsize=1)
        if self.line() != "hello":
            raise RuntimeError("the engine did not say hello")

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def line(self):
        text = self.proc.stdout.readline()
        if not text:
            raise RuntimeError("the engine ended")
        return text.rstrip("\n")

    def cpu_seconds(self):
        """The processor time the engine has used so far (user and system)."""
        with open(f"/proc/{self.proc.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def play(self, side, cpu=False):
        """Asks for a move; returns (answer, seconds, status lines)."""
        statuses = []
        begun = self.cpu_seconds() if cpu else time.perf_counter()
        self.send("play " + side)
        while True:
            text = self.line()
            if text.startswith("status "):
                statuses.append(text)
                continue
            now = self.cpu_seconds() if cpu else time.perf_counter()
            return text, now - begun, statuses

    def close(self):
        self.send("goodbye")
        self.proc.wait(timeout=60)


def game_times(tool, options, size, half_moves, before_play=None, cpu=False):
    """Plays one game of the engine against itself; the answers' times and status lines."""
    engine = Engine(tool, options)
    engine.send("rules " + RULES.format(n=size) + LAYOUT[size])
    times = []
    side = "attackers"
    for _ in range(half_moves):
        if before_play:
            before_play(engine)
        answer, seconds, statuses = engine.play(side, cpu)
        if not answer.startswith("move "):
            break  # the game is over
        times.append((seconds, statuses))
        side = "defenders" if side == "attackers" else "attackers"
    engine.close()
    return times


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--sizes", type=int, nargs="+", default=[7, 9, 11, 13])
    parser.add_argument("--levels", type=int, nargs="+", default=None)
    parser.add_argument("--half-moves", type=int, default=20)
    parser.add_argument("--personalities", type=int, nargs="+", default=[0, 16])
    parser.add_argument("--clocks", type=int, nargs="+", default=[400, 2000, 10000])
    parser.add_argument("--no-levels", action="store_true", help="only the clock runs")
    parser.add_argument("--no-clocks", action="store_true", help="only the level runs")
    parser.add_argument("--cpu", action="store_true",
                        help="time the level runs' answers by the engine's processor time")
    args = parser.parse_args()

    if not args.no_levels:
        print("size   level  answers  median ms  slowest ms"
              + ("  (processor time)" if args.cpu else ""))
        for size in args.sizes:
            for level in args.levels or range(1, HIGHEST_LEVEL[size] + 1):
                if level > HIGHEST_LEVEL[size]:
                    continue
                seconds = []
                for personality in args.personalities:
                    for s, _ in game_times(args.tool, ["--personality", str(personality),
                                                       "--level", str(level)],
                                           size, args.half_moves, cpu=args.cpu):
                        seconds.append(s)
                print(f"{size:>2} x {size:<2} {level:>3} {len(seconds):>8} "
                      f"{1000 * statistics.median(seconds):>10.1f} "
                      f"{1000 * max(seconds):>11.1f}", flush=True)

    if args.no_clocks:
        return 0
    print()
    print("size   clock ms  share ms  answers  median ms  slowest ms  worst overrun ms  deepest")
    for size in args.sizes:
        for clock in args.clocks:
            def send_clock(engine, clock=clock):
                engine.send(f"clock {clock} {clock} 0 0 0")
            rows = []
            for personality in args.personalities:
                rows += game_times(args.tool, ["--personality", str(personality), "--time"],
                                   size, args.half_moves, send_clock)
            shares = set()
            overruns = []
            deepest = 0
            for seconds, statuses in rows:
                share = int(statuses[-1].split(" share ")[1].split()[0])
                level = int(statuses[-1].split()[2])
                shares.add(share)
                deepest = max(deepest, level)
                overruns.append(1000 * seconds - share)
            answers = [s for s, _ in rows]
            print(f"{size:>2} x {size:<2} {clock:>8} {'/'.join(map(str, sorted(shares))):>9} "
                  f"{len(rows):>8} {1000 * statistics.median(answers):>10.1f} "
                  f"{1000 * max(answers):>11.1f} {max(overruns):>17.1f} {deepest:>8}",
                  flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
