#!/usr/bin/env python3
"""The arena: dorvel-engine's levels played against each other and against the fixed
players random and greedy (the engine's `level random` and `level greedy`).

Each match is a list of players, one a seat, the first the one measured: 1, 2, 3 (the
levels), random or greedy. Each game is played by one engine process per seat; the
measured player's seat moves round the table from game to game, the others keeping
their order after it, so that it moves first, second and so on equally often. A game
ends when no point is free (genmove answers "? no free point"); the measured player
wins when it alone has the most points, and a share of first place counts as half a
win. Every game has its own seeds, so that the deterministic engines play different
games.

    bench/arena.py --engine build/bench/dorvel-engine --games 200 --jobs 14 \\
        3:random 3:greedy 3:2 2:1 1:greedy 3:random:random:random

prints a table of win rates with 95 % Wilson intervals and each player's mean time
per move. --taskset 0,1 pins every engine to those cores (for the move times; use
--jobs 1 then).

The player flatmc is a second program, --flatmc build/bench/dorvel-flatmc: flat Monte
Carlo on the game's own rules, written apart from the computer. With --time-per-move MS
every player, the levels included, thinks for that long a move in place of its budget:

    bench/arena.py --engine build/bench/dorvel-engine --flatmc build/bench/dorvel-flatmc \\
        --time-per-move 250 --games 100 --jobs 7 3:flatmc
"""

import argparse
import concurrent.futures
import math
import subprocess
import sys
import time

NAMES = {"1": "łatwy", "2": "średni", "3": "trudny", "random": "random", "greedy": "greedy",
         "flatmc": "flat MC"}


class Engine:
    def __init__(self, command):
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, bufsize=1)

    def ask(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        answer = []
        while True:
            reply = self.process.stdout.readline()
            if reply == "":
                raise RuntimeError(f"the engine ended on {line!r}")
            if reply == "\n":
                break
            answer.append(reply.rstrip("\n"))
        text = "\n".join(answer)
        if not (text.startswith("=") or text.startswith("?")):
            raise RuntimeError(f"{line!r} was answered {text!r}")
        return text

    def must(self, line):
        answer = self.ask(line)
        if not answer.startswith("="):
            raise RuntimeError(f"{line!r} was refused: {answer}")
        return answer[1:].strip()

    def close(self):
        try:
            self.ask("quit")
        finally:
            self.process.stdin.close()
            self.process.wait(timeout=10)


def play_game(commands, players, size, game, seed, time_per_move):
    """Plays one game; returns (result for players[0], {player: [seconds, moves]})."""
    n = len(players)
    shift = game % n
    # Seat k (0-based) holds players[(k - shift) % n]: the measured one sits at seat shift.
    seats = [players[(k - shift) % n] for k in range(n)]
    engines = [Engine(commands.get(level, commands["engine"])) for level in seats]
    times = {}
    try:
        for k, (engine, level) in enumerate(zip(engines, seats)):
            engine.must(f"boardsize {size} {size}")
            engine.must(f"players {n}")
            engine.must(f"level {level}")
            engine.must(f"seed {seed * 8 + k + 1}")
            if time_per_move:
                engine.must(f"time_per_move {time_per_move}")
        mover = 0
        while True:
            start = time.perf_counter()
            answer = engines[mover].ask(f"genmove {mover + 1}")
            spent = time.perf_counter() - start
            if answer.startswith("?"):
                if "no free point" not in answer:
                    raise RuntimeError(f"genmove refused: {answer}")
                break
            entry = times.setdefault((mover == shift, seats[mover]), [0.0, 0])
            entry[0] += spent
            entry[1] += 1
            x, y = answer[1:].split()
            for engine in engines:
                engine.must(f"play {mover + 1} {x} {y}")
            mover = (mover + 1) % n
        scores = [int(s) for s in engines[0].must("score").split()]
    finally:
        for engine in engines:
            engine.close()
    mine = scores[shift]
    best = max(scores)
    if mine < best:
        result = 0.0
    else:
        result = 1.0 if scores.count(best) == 1 else 0.5
    return result, times


def wilson(successes, n, z=1.96):
    if n == 0:
        return 0.0, 0.0
    p = successes / n
    centre = (p + z * z / (2 * n)) / (1 + z * z / n)
    half = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n)
    return max(0.0, centre - half), min(1.0, centre + half)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--engine", required=True)
    parser.add_argument("--flatmc", help="the flat Monte Carlo program, for the player flatmc")
    parser.add_argument("--time-per-move", type=int, help="ms a move for every player")
    parser.add_argument("--games", type=int, default=200)
    parser.add_argument("--size", type=int, default=15)
    parser.add_argument("--jobs", type=int, default=1)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--taskset", help="cores to pin every engine to, e.g. 0,1")
    parser.add_argument("matches", nargs="+", help="players by seat, the measured first: 3:random")
    args = parser.parse_args()

    pin = ["taskset", "-c", args.taskset] if args.taskset else []
    commands = {"engine": pin + [args.engine]}
    if args.flatmc:
        commands["flatmc"] = pin + [args.flatmc]

    each = f"{args.time_per_move} ms a move for every player; " if args.time_per_move else ""
    print(f"{args.games} games a match, {args.size} x {args.size}, seats rotating; {each}"
          f"ties count half; times per move in ms (mean)")
    print()
    print("| match | games | wins | ties | losses | win rate | 95 % interval | time per move |")
    print("|---|---|---|---|---|---|---|---|")
    for match in args.matches:
        players = match.split(":")
        for p in players:
            if p not in NAMES:
                sys.exit(f"unknown player {p}")
            if p == "flatmc" and not args.flatmc:
                sys.exit("the player flatmc needs --flatmc")
        results = []
        times = {}
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = [pool.submit(play_game, commands, players, args.size, g,
                                   args.seed * 100003 + g, args.time_per_move)
                       for g in range(args.games)]
            for future in futures:
                result, game_times = future.result()
                results.append(result)
                for key, (seconds, moves) in game_times.items():
                    entry = times.setdefault(key, [0.0, 0])
                    entry[0] += seconds
                    entry[1] += moves
        wins = results.count(1.0)
        ties = results.count(0.5)
        losses = results.count(0.0)
        score = wins + 0.5 * ties
        low, high = wilson(score, len(results))
        title = NAMES[players[0]] + " vs " + ", ".join(NAMES[p] for p in players[1:])
        spent = []
        for (measured, level), (seconds, moves) in sorted(times.items(), key=lambda kv: not kv[0][0]):
            who = NAMES[level] + (" (measured)" if measured and players.count(level) > 1 else "")
            spent.append(f"{who} {1000 * seconds / max(moves, 1):.1f}")
        print(f"| {title} | {len(results)} | {wins} | {ties} | {losses} | "
              f"{100 * score / len(results):.1f} % | {100 * low:.1f} to {100 * high:.1f} % | "
              f"{'; '.join(spent)} |", flush=True)


if __name__ == "__main__":
    main()
