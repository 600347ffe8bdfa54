#!/bin/bash
# The whole BURST analysis (grouping, report, pictures) on every ST of each bundled MLST scheme at
# group definitions 6, 5 and 3, timed beside the goeBURST package (npm "goeburst") on the same
# profiles: wall time and peak memory of each run, from /usr/bin/time -v.
#
# usage: bench/lineage/compare-goeburst.sh [BUILD_DIR] [SCHEME...]
#   BUILD_DIR  a Release build holding bin/tavrin-batch (default: build)
#   SCHEME     neisseria, saureus, campylobacter (default: all three)
# goeBURST is installed under bench/lineage/goeburst/node_modules when missing (npm, not
# committed). The table goes to standard output; each run's temporary folder is removed.
# Tavrin's runs take about a second, so a moment of load from other work on the machine shows in
# them: each is run TAVRIN_RUNS times (default 3) and the median wall time is given, with the
# largest peak memory. goeBURST runs once; its minute-long run averages such moments out. The
# processor time (user + system) of each is given too, which other work on the machine does not
# inflate.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-build}
shift || true
[[ $build = /* ]] || build="$root/$build"
schemes=("$@")
[ ${#schemes[@]} -gt 0 ] || schemes=(neisseria saureus campylobacter)
data=${TAVRIN_MLST_DATA:-$root/../shared/data/mlst}
batch="$build/bin/tavrin-batch"

[ -x "$batch" ] || { echo "no $batch: build the tavrin-batch target (Release) first" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (Debian package time)" >&2; exit 2; }
if [ ! -d "$here/goeburst/node_modules/goeburst" ]; then
    npm install --prefix "$here/goeburst" --no-audit --no-fund --silent >&2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints "wall-seconds peak-MB cpu-seconds" of one command, whose own output goes to $work/out.
measure() {
    /usr/bin/time -v "$@" >"$work/out" 2>"$work/time" || { cat "$work/time" >&2; exit 1; }
    local wall peak user system
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time")
    peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
    user=$(sed -n 's/.*User time (seconds): //p' "$work/time")
    system=$(sed -n 's/.*System time (seconds): //p' "$work/time")
    awk -v w="$wall" -v p="$peak" -v u="$user" -v s="$system" 'BEGIN {
        n = split(w, t, ":"); x = 0; for (i = 1; i <= n; i++) x = x * 60 + t[i];
        printf "%.2f %.0f %.2f\n", x, p / 1024, u + s }'
}

printf '| scheme | STs | group definition | Tavrin s | Tavrin CPU s | Tavrin MB | goeBURST s | goeBURST CPU s | goeBURST MB | speed-up |\n'
printf '|---|---|---|---|---|---|---|---|---|---|\n'
for scheme in "${schemes[@]}"; do
    profiles="$data/$scheme/isolates_all_sts.txt"
    sts=$(grep -c . "$profiles")
    for level in 6 5 3; do
        : >"$work/runs"
        for ((run = 0; run < ${TAVRIN_RUNS:-3}; run++)); do
            rm -rf "$work/temp" && mkdir "$work/temp"
            measure "$batch" --temp-dir "$work/temp/" --profiles "$profiles" --st \
                --max-isolates 32766 --run "burst:group=$level" >>"$work/runs"
        done
        read -r ts tm tc < <(sort -n "$work/runs" | awk '{ t[NR] = $1; c[NR] = $3; if ($2 > m) m = $2 }
            END { k = int((NR + 1) / 2); printf "%s %s %s\n", t[k], m, c[k] }')
        read -r gs gm gc < <(measure node --max-old-space-size=8192 \
            "$here/goeburst/run-goeburst.js" "$profiles" "$level")
        printf '| %s | %s | %s | %s | %s | %s | %s | %s | %s | %.0fx |\n' "$scheme" "$sts" \
            "$level" "$ts" "$tc" "$tm" "$gs" "$gc" "$gm" \
            "$(awk -v a="$gs" -v b="$ts" 'BEGIN { print a / b }')"
    done
done
