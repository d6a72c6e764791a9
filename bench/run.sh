#!/usr/bin/env bash
# The performance record. Builds what it needs in build-perf (Release), then prints one
# table: start-up time and peak memory of the game against bench_floor (the least a
# Qt program does to show our first window), the work it does while idle, and the
# cost of a move. Needs what ./build.sh installs; takes about two minutes.
#   bench/run.sh [RUNS]    RUNS start-ups of each program, 11 by default
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-11}
build=build-perf
targets=(dorvel bench_floor bench_launch bench_rules bench_repaint)

echo "building ${targets[*]} in $build (log: $build/bench-build.log)" >&2
mkdir -p "$build"
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release &&
       cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"; } >"$build/bench-build.log" 2>&1; then
    tail -n 40 "$build/bench-build.log" >&2
    exit 1
fi

# --- A private X server with no window manager: the first window mapped is the program's.
work=$(mktemp -d "${TMPDIR:-/tmp}/dorvel-bench.XXXXXX")
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
for ((n = 120; n <= 180; n++)); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset -displayfd 3 \
        3>"$work/ready" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    for ((i = 0; i < 100; i++)); do
        [ -s "$work/ready" ] || ! kill -0 "$xvfb" 2>/dev/null && break
        sleep 0.05
    done
    [ -s "$work/ready" ] && kill -0 "$xvfb" 2>/dev/null && break
    kill "$xvfb" 2>/dev/null || true
    xvfb=
done
[ -n "$xvfb" ] || { echo "cannot start Xvfb" >&2; exit 1; }
export DISPLAY=":$n" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR

launch=$build/bench/bench_launch

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# start_up: sets GAME_MAP, GAME_RSS, FLOOR_MAP and FLOOR_RSS to the medians of $runs
# start-ups of each program, taken in turns so that a change in the machine's load
# falls on both alike, after one more of each that warms the caches and is not counted.
start_up() {
    local i
    : >"$work/game" && : >"$work/floor"
    for ((i = 0; i <= runs; i++)); do
        game=$("$launch" start "$build/dorvel")
        floor=$("$launch" start "$build/bench/bench_floor")
        ((i == 0)) && continue
        echo "$game" >>"$work/game"
        echo "$floor" >>"$work/floor"
    done
    GAME_MAP=$(awk '{ print $2 }' "$work/game" | median)
    GAME_RSS=$(awk '{ printf "%.1f\n", $4 / 1024 }' "$work/game" | median)
    FLOOR_MAP=$(awk '{ print $2 }' "$work/floor" | median)
    FLOOR_RSS=$(awk '{ printf "%.1f\n", $4 / 1024 }' "$work/floor" | median)
}

# idle PROGRAM: sets IDLE_CPU and IDLE_WAKEUPS over ten seconds of nobody touching it.
idle() {
    read -r _ IDLE_CPU _ IDLE_WAKEUPS < <("$launch" idle "$1")
}

echo "measuring start-up, $runs runs each, and ten idle seconds each" >&2
start_up
idle "$build/dorvel"
game_cpu=$IDLE_CPU game_wakeups=$IDLE_WAKEUPS
idle "$build/bench/bench_floor"
floor_cpu=$IDLE_CPU floor_wakeups=$IDLE_WAKEUPS

# benchmark BINARY NAME: the median real time of NAME over five repetitions, with unit.
benchmark() {
    "$1" --benchmark_filter="^$2\$" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_format=csv 2>/dev/null |
        awk -F, -v name="\"$2_median\"" '$1 == name { printf "%.1f %s\n", $3, $5 }'
}

echo "measuring moves" >&2
worst=$(benchmark "$build/bench/bench_rules" worstMove)
game=$(benchmark "$build/bench/bench_rules" randomGame)
repaint=$(benchmark "$build/bench/bench_repaint" moveAndRepaint)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%+.0f%%", (a / b - 1) * 100 }'; }
difference() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%+.1f MiB", a - b }'; }

echo "Date: $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "Machine: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1), $(nproc) cores, Debian $(cat /etc/debian_version)"
echo
echo "| Measure | dorvel | floor | dorvel - floor | goal |"
echo "|---|---|---|---|---|"
echo "| start-up to first map, median of $runs (ms) | $GAME_MAP | $FLOOR_MAP | $(ratio "$GAME_MAP" "$FLOOR_MAP") | within +10% |"
echo "| peak memory, max RSS, median of $runs (MiB) | $GAME_RSS | $FLOOR_RSS | $(difference "$GAME_RSS" "$FLOOR_RSS") | within 6 MiB |"
echo "| idle: CPU time over 10 s (ms) | $game_cpu | $floor_cpu | | 0 |"
echo "| idle: wake-ups over 10 s (voluntary context switches) | $game_wakeups | $floor_wakeups | | 0 |"
echo "| worst move: 15 x 15, 4 players, one move capturing ~150 dots | $worst | | | |"
echo "| whole random game: 15 x 15, 4 players, 225 presses | $game | | | |"
echo "| one move with the repaint of board and score panel, offscreen | $repaint | | | |"
