#!/usr/bin/env bash
# Runs every benchmark program that the bench build produced.
set -euo pipefail
dir=$1
status=0
for b in "$dir"/*; do
    if [ -x "$b" ] && [ -f "$b" ]; then
        echo "== $(basename "$b")"
        "$b" || status=1
    fi
done
exit $status
