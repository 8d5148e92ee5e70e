#!/usr/bin/env python3
"""Round robin of the 29 computer personalities by self-play, and its table.

Every personality plays every other one with both colours on each board size, at one thinking
level, through `runeward-tool selfplay`. A pairing in which a side has a random term (u11 > 0)
is played once per seed; a pairing of two steady players once. A win counts 1, a draw 1/2.

    tools/tournament.py --tool build/rel/bin/runeward-tool \
        --cast assets/coded/skrstrat.cod.txt --out docs/tournament.md

The games run in a scratch folder of their own with the cast coded into its rsys/, so the
cast can be tried before the build has it. --jobs runs games side by side; --sizes and
--seeds choose the boards and the number of seeds for the noisy pairings.
"""

import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile
import time

PERSONALITIES = 29


def read_cast(path):
    """Names and seventeen numbers per personality, from the plain strategy file."""
    with open(path, encoding="ascii") as f:
        lines = f.read().split("\n")
    cast = []
    for k in range(PERSONALITIES):
        name = lines[2 * k]
        numbers = [int(v) for v in lines[2 * k + 1].split()]
        if len(numbers) != 17:
            sys.exit(f"{path}: personality {k} has {len(numbers)} numbers, not 17")
        cast.append((name, numbers))
    return cast


def play(tool, folder, level, size, black, white, seed):
    """One game; returns 1 (black won), 0 (white won) or 0.5 (draw) from black's side."""
    out = subprocess.run(
        [tool, "selfplay", "--size", str(size), "--level", str(level), "--black", str(black),
         "--white", str(white), "--seed", str(seed)],
        cwd=folder, capture_output=True, text=True, check=True).stdout
    last = out.strip().split("\n")[-1]
    outcome = last.split()[1]
    half_moves = len(out.strip().split("\n")) - 1
    points = {"black": 1.0, "white": 0.0}.get(outcome, 0.5)
    return size, black, white, seed, points, outcome, half_moves


def table(cast, players, sizes, results, level, seeds, seconds, jobs, command):
    """The Markdown report: scores by colour and size, the ordering, the colour balance."""
    n = len(cast)
    # score[k][size] = [points as black, games as black, points as white, games as white]
    score = [{s: [0.0, 0, 0.0, 0] for s in sizes} for _ in range(n)]
    balance = {s: [0.0, 0, {"black": 0, "white": 0, "draw": 0}] for s in sizes}
    lengths = {s: [] for s in sizes}
    for size, black, white, _seed, points, outcome, half_moves in results:
        score[black][size][0] += points
        score[black][size][1] += 1
        score[white][size][2] += 1 - points
        score[white][size][3] += 1
        balance[size][0] += points
        balance[size][1] += 1
        balance[size][2][outcome if outcome in ("black", "white") else "draw"] += 1
        lengths[size].append(half_moves)

    def pct(points, games):
        return 100.0 * points / games if games else 0.0

    total = []
    for k in range(n):
        points = sum(score[k][s][0] + score[k][s][2] for s in sizes)
        games = sum(score[k][s][1] + score[k][s][3] for s in sizes)
        total.append(pct(points, games))
    order = sorted(players, key=lambda k: -total[k])

    out = []
    out.append("# Tournament of the computer personalities\n")
    out.append(f"A round robin at thinking level {level}: every personality against every other "
               "one with each colour, on every board size below. Pairings in which a "
               f"side plays with a random term (u11 above 0) are played with {seeds} seeds, the "
               "others once. A win scores 1, a draw 1/2. Figures are percentages of the points "
               "a personality could have won.\n")
    out.append(f"Remade with the command below ({len(results)} games; this run took "
               f"{seconds / 60:.0f} minutes with {jobs} game(s) at a time on a shared machine):\n")
    out.append("```\n" + command + "\n```\n")
    out.append("## Black against white\n")
    out.append("| board | games | black wins | white wins | draws | black's score | "
               "average half-moves |")
    out.append("|---|---|---|---|---|---|---|")
    for s in sizes:
        points, games, counts = balance[s]
        avg = sum(lengths[s]) / len(lengths[s]) if lengths[s] else 0
        out.append(f"| {s} x {s} | {games} | {counts['black']} | {counts['white']} | "
                   f"{counts['draw']} | {pct(points, games):.1f} % | {avg:.0f} |")
    out.append("")
    out.append("## Ordering\n")
    header = "| rank | no. | personality | total |"
    rule = "|---|---|---|---|"
    for s in sizes:
        header += f" {s} black | {s} white |"
        rule += "---|---|"
    out.append(header)
    out.append(rule)
    for rank, k in enumerate(order, 1):
        row = f"| {rank} | {k} | {cast[k][0]} | {total[k]:.1f} |"
        for s in sizes:
            b = score[k][s]
            row += f" {pct(b[0], b[1]):.0f} | {pct(b[2], b[3]):.0f} |"
        out.append(row)
    out.append("")
    out.append("## The cast\n")
    out.append("| no. | personality | u0 ... u16 |")
    out.append("|---|---|---|")
    for k in range(n):
        out.append(f"| {k} | {cast[k][0]} | {' '.join(str(v) for v in cast[k][1])} |")
    out.append("")
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--tool", required=True, help="the runeward-tool executable")
    parser.add_argument("--cast", required=True, help="the plain strategy file")
    parser.add_argument("--out", required=True, help="the Markdown table to write")
    parser.add_argument("--level", type=int, default=2)
    parser.add_argument("--sizes", default="7,9,11,13")
    parser.add_argument("--seeds", type=int, default=2)
    parser.add_argument("--jobs", type=int, default=1)
    parser.add_argument("--only", default="", help="play only these personalities (a,b,...)")
    args = parser.parse_args()

    tool = os.path.abspath(args.tool)
    cast = read_cast(args.cast)
    sizes = [int(s) for s in args.sizes.split(",")]
    players = [int(k) for k in args.only.split(",")] if args.only else range(PERSONALITIES)
    games = []
    for size in sizes:
        for black in players:
            for white in players:
                if black == white:
                    continue
                noisy = cast[black][1][11] > 0 or cast[white][1][11] > 0
                for seed in range(1, (args.seeds if noisy else 1) + 1):
                    games.append((size, black, white, seed))

    start = time.time()
    with tempfile.TemporaryDirectory(prefix="rw-tournament-") as folder:
        os.mkdir(os.path.join(folder, "rsys"))
        subprocess.run([tool, "encode", os.path.abspath(args.cast),
                        os.path.join(folder, "rsys", "skrstrat.cod")], check=True)
        results = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = [pool.submit(play, tool, folder, args.level, *g) for g in games]
            for i, f in enumerate(concurrent.futures.as_completed(futures), 1):
                results.append(f.result())
                if i % 200 == 0:
                    print(f"{i} of {len(games)} games", file=sys.stderr, flush=True)
    seconds = time.time() - start
    command = " ".join(["tools/tournament.py"] + [
        a if " " not in a else f'"{a}"' for a in sys.argv[1:]])
    text = table(cast, list(players), sizes, sorted(results), args.level, args.seeds, seconds,
                 args.jobs, command)
    with open(args.out + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(args.out + ".tmp", args.out)


if __name__ == "__main__":
    main()
