#!/usr/bin/env bash
# Starts the workbench. Without a display there is no window to show, so the batch tool runs the
# bundled example instead and prints where its report went.
set -euo pipefail
bin=$1
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    if [ -x "$bin/tavrin" ]; then
        exec "$bin/tavrin"
    fi
    echo "The workbench was not built; running the batch example instead."
else
    echo "No display found (DISPLAY is not set): running the batch tool on the bundled example instead."
fi
out=$(mktemp -d)
ex="$root/examples/neisseria"
"$bin/tavrin-batch" --temp-dir "$out/" --profiles "$ex/isolates_small.txt" --st \
    --run allele-freq --run profile-freq --report "$out/report.html"
echo "Report written to $out/report.html"
