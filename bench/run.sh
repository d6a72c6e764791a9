#!/usr/bin/env bash
# The performance record. Builds what it needs in build-perf (Release), then prints one
# table: the time to the first complete frame, the time to the first map and the peak
# memory of the game against two floors (the least a Qt program does to show our first
# window, with one caption in the game's face and without), the work each does while
# idle, and the cost of a move. Needs what ./build.sh test installs; takes about three
# minutes.
#   bench/run.sh [RUNS]    RUNS start-ups of each program, 15 by default
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-15}
build=build-perf
targets=(dorvel bench_floor bench_first_frame bench_launch bench_rules bench_repaint)

echo "building ${targets[*]} in $build (log: $build/bench-build.log)" >&2
mkdir -p "$build"
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DDORVEL_BENCHMARKS=ON &&
       cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"; } >"$build/bench-build.log" 2>&1; then
    tail -n 40 "$build/bench-build.log" >&2
    exit 1
fi

# --- A private X server with openbox, as a player's desktop: the window manager maps
# a frame around each program's window, and the programs paint as they would there.
work=$(mktemp -d "${TMPDIR:-/tmp}/dorvel-bench.XXXXXX")
xvfb= wm=
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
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
openbox >"$work/openbox.log" 2>&1 &
wm=$!
for ((i = 0; i < 200; i++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wm" 2>/dev/null || { echo "openbox did not start" >&2; exit 1; }
    sleep 0.05
done

launch=$build/bench/bench_launch
first_frame=$build/bench/bench_first_frame
game=("$build/dorvel")
floor_text=("$build/bench/bench_floor" caption)
floor=("$build/bench/bench_floor")

# quartiles [FORMAT]: "median (lower quartile to upper quartile)" of the numbers on
# stdin, each written with FORMAT, %.1f unless told.
quartiles() {
    sort -n | awk -v f="${1:-%.1f}" '
        function at(q,   i, k) { i = 1 + q * (NR - 1); k = int(i); return v[k] + (i - k) * (v[k + 1] - v[k]) }
        { v[NR] = $1 } END { v[NR + 1] = v[NR]; printf f " (" f " to " f ")\n", at(0.5), at(0.25), at(0.75) }'
}
median() { quartiles | cut -d' ' -f1; }

# start_up: $runs start-ups of each program under bench_first_frame, taken in turns so
# that a change in the machine's load falls on all alike, after one more of each that
# warms the caches and is not counted. Leaves one line per start-up in $work/<name>.
start_up() {
    local i
    : >"$work/game" && : >"$work/floor_text" && : >"$work/floor"
    for ((i = 0; i <= runs; i++)); do
        g=$("$first_frame" "${game[@]}")
        t=$("$first_frame" "${floor_text[@]}")
        f=$("$first_frame" "${floor[@]}")
        ((i == 0)) && continue
        echo "$g" >>"$work/game"
        echo "$t" >>"$work/floor_text"
        echo "$f" >>"$work/floor"
    done
}
# column NAME FIELD: the values of FIELD ("map_ms", "frame_ms", "cpu_ms" or "max_rss_kib",
# in MiB) over the start-ups of NAME.
column() {
    awk -v field="$2" '{ for (i = 1; i < NF; i += 2) if ($i == field)
        print (field == "max_rss_kib") ? sprintf("%.1f", $(i + 1) / 1024) : $(i + 1) }' "$work/$1"
}
# paired_ratio FIELD: the game's value over the floor with text's, start-up by start-up.
paired_ratio() {
    paste <(column game "$1") <(column floor_text "$1") | awk '{ printf "%.3f\n", $1 / $2 }'
}

# idle PROGRAM: sets IDLE_CPU and IDLE_WAKEUPS over ten seconds of nobody touching it.
idle() {
    read -r _ IDLE_CPU _ IDLE_WAKEUPS < <("$launch" idle "$@")
}

load_before=$(uptime)
echo "measuring start-up, $runs runs each, and ten idle seconds each" >&2
start_up
load_after=$(uptime)
idle "${game[@]}"
game_cpu=$IDLE_CPU game_wakeups=$IDLE_WAKEUPS
idle "${floor_text[@]}"
floor_text_cpu=$IDLE_CPU floor_text_wakeups=$IDLE_WAKEUPS
idle "${floor[@]}"
floor_cpu=$IDLE_CPU floor_wakeups=$IDLE_WAKEUPS

# benchmark BINARY NAME: the median real time of NAME over five repetitions, with unit.
benchmark() {
    "$1" --benchmark_filter="^$2\$" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_format=csv 2>/dev/null |
        awk -F, -v name="\"$2_median\"" '$1 == name { printf "%.1f %s\n", $3, $5 }'
}

echo "measuring moves" >&2
worst=$(benchmark "$build/bench/bench_rules" worstMove)
game_random=$(benchmark "$build/bench/bench_rules" randomGame)
repaint=$(benchmark "$build/bench/bench_repaint" moveAndRepaint)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "x%.2f", a / b }'; }
difference() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%+.1f MiB", a - b }'; }

frame_game=$(column game frame_ms | quartiles) frame_text=$(column floor_text frame_ms | quartiles)
frame_floor=$(column floor frame_ms | quartiles)
cpu_game=$(column game cpu_ms | quartiles) cpu_text=$(column floor_text cpu_ms | quartiles)
cpu_floor=$(column floor cpu_ms | quartiles)
map_game=$(column game map_ms | quartiles) map_text=$(column floor_text map_ms | quartiles)
map_floor=$(column floor map_ms | quartiles)
rss_game=$(column game max_rss_kib | median) rss_text=$(column floor_text max_rss_kib | median)
rss_floor=$(column floor max_rss_kib | median)

echo "Date: $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "Machine: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1), $(nproc) cores, Debian $(cat /etc/debian_version)"
echo "Load before the start-ups: ${load_before#*load average: }; after: ${load_after#*load average: }"
echo
echo "Start-ups: median of $runs, in brackets the quartiles. Against the floor: the ratio of the"
echo "medians; paired, the median and quartiles of the ratio of each start-up of the game to"
echo "the floor's taken next to it."
echo
echo "| Measure | dorvel | floor with text | floor without text | dorvel against floor with text | goal |"
echo "|---|---|---|---|---|---|"
echo "| first complete frame (ms) | $frame_game | $frame_text | $frame_floor | $(ratio "${frame_game%% *}" "${frame_text%% *}"); paired $(paired_ratio frame_ms | quartiles x%.2f) | within x1.10 |"
echo "| CPU time of the program until then, all threads (ms) | $cpu_game | $cpu_text | $cpu_floor | $(ratio "${cpu_game%% *}" "${cpu_text%% *}"); paired $(paired_ratio cpu_ms | quartiles x%.2f) | |"
echo "| first map of the window's frame (ms) | $map_game | $map_text | $map_floor | $(ratio "${map_game%% *}" "${map_text%% *}") | |"
echo "| peak memory, max RSS (MiB) | $rss_game | $rss_text | $rss_floor | $(difference "$rss_game" "$rss_text") | within 2 MiB |"
echo "| idle: CPU time over 10 s (ms) | $game_cpu | $floor_text_cpu | $floor_cpu | | 0 |"
echo "| idle: wake-ups over 10 s (voluntary context switches) | $game_wakeups | $floor_text_wakeups | $floor_wakeups | | 0 |"
echo "| worst move: 15 x 15, 4 players, one move capturing ~150 dots | $worst | | | | |"
echo "| whole random game: 15 x 15, 4 players, 225 presses | $game_random | | | | |"
echo "| one move with the repaint of board and score panel, offscreen | $repaint | | | | |"
