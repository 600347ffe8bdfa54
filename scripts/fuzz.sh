#!/usr/bin/env bash
# Runs the libFuzzer programs of a fuzz build (make fuzz), one at a time, each for a set time.
#
#   scripts/fuzz.sh [--build-dir DIR] [--seconds N] [TARGET...]
#
# TARGET is a fuzzer's name without "_fuzzer" (profile_table, fasta, ...); default all of them.
# The time per fuzzer is --seconds, else $FUZZ_SECONDS, else 60. Each fuzzer first runs the inputs
# that once failed (tests/data/fuzz/<target>/), then fuzzes with its corpus: a working copy in the
# build folder that starts from fuzz/corpus/<target>/, those regression inputs and, when
# ../shared/data/mlst is there, larger slices of the real data. Findings go to
# DIR/fuzz/artifacts/<target>/, logs to DIR/fuzz/logs/. The script fails when any fuzzer found a
# crash, a leak or a timeout; the table at the end gives each fuzzer's executions and coverage.
set -uo pipefail
cd "$(dirname "$0")/.."

build_dir=build-fuzz
seconds=${FUZZ_SECONDS:-60}
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
    --build-dir) build_dir=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    -h | --help) sed -n '2,13p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
    esac
done
all_targets=(profile_table fasta settings genetic_code burst_engine burst_result diagram_distance
             batch_options viewer_text)
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")

# The formats are line based: a few kilobytes reach every rule, and longer inputs only slow the
# search down.
max_len() {
    case "$1" in
    batch_options) echo 1024 ;;
    settings | genetic_code | viewer_text) echo 4096 ;;
    *) echo 8192 ;;
    esac
}

mlst=../shared/data/mlst
# Bytes of a seed's option prefix, written with printf's octal escapes.
octal() { printf '\\%03o' "$@"; }

# Larger seeds cut from the real data at run time (the repository keeps only small ones).
add_real_data_seeds() {
    local target=$1 corpus=$2
    [ -d "$mlst" ] || return 0
    local scheme
    for scheme in neisseria saureus campylobacter; do
        local d=$mlst/$scheme
        [ -d "$d" ] || continue
        case "$target" in
        profile_table)
            { printf "$(octal 25 253)"; head -n 150 "$d/isolates_all_sts.txt"; } >"$corpus/real_${scheme}_sts"
            { printf "$(octal 24 253)"; tail -n 150 "$d/isolates_all_sts_nost.txt"; } >"$corpus/real_${scheme}_nost"
            ;;
        fasta)
            local loci
            loci=$(ls "$d/equal_length" | head -n 4)
            {
                printf "$(octal 6)"
                local first=1 l
                for l in $loci; do
                    [ $first -eq 1 ] || printf '\036'
                    first=0
                    head -n 6 "$d/equal_length/$l"
                done
            } >"$corpus/real_${scheme}_four_loci"
            { printf "$(octal 1)"; head -n 16 "$d/$(ls "$d" | grep '\.fas$' | head -n 1)"; } >"$corpus/real_${scheme}_single"
            ;;
        burst_engine)
            { printf "$(octal 8 6)"; head -n 400 "$d/isolates_all_sts.txt" | cut -f 2-; } >"$corpus/real_${scheme}_sts"
            { printf "$(octal 8 7)"; tail -n 400 "$d/isolates_small.txt" | cut -f 2-; } >"$corpus/real_${scheme}_small"
            ;;
        esac
    done
}

status=0
summary=()
for target in "${targets[@]}"; do
    fuzzer=$build_dir/fuzz/bin/${target}_fuzzer
    if [ ! -x "$fuzzer" ]; then
        echo "fuzz.sh: $fuzzer is missing (make fuzz builds it)" >&2
        exit 2
    fi
    corpus=$build_dir/fuzz/corpus/$target
    artifacts=$build_dir/fuzz/artifacts/$target
    logs=$build_dir/fuzz/logs
    mkdir -p "$corpus" "$artifacts" "$logs"
    cp -n fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null
    regressions=(tests/data/fuzz/"$target"/*)
    [ -e "${regressions[0]}" ] || regressions=()
    [ ${#regressions[@]} -gt 0 ] && cp -n "${regressions[@]}" "$corpus"/
    add_real_data_seeds "$target" "$corpus"

    options=(-rss_limit_mb=2048 -timeout=10 -max_len="$(max_len "$target")"
             -artifact_prefix="$artifacts/" -print_final_stats=1)
    [ -f fuzz/dict/"$target".dict ] && options+=(-dict=fuzz/dict/"$target".dict)
    log=$logs/$target.log

    if [ ${#regressions[@]} -gt 0 ]; then
        echo "== $target: ${#regressions[@]} regression input(s)"
        if ! "$fuzzer" -rss_limit_mb=2048 -timeout=10 "${regressions[@]}" >"$logs/$target.regressions.log" 2>&1; then
            echo "!! $target fails on a regression input: see $logs/$target.regressions.log" >&2
            status=1
            summary+=("$target regression FAILED")
            continue
        fi
    fi

    echo "== $target: fuzzing for ${seconds}s (log: $log)"
    "$fuzzer" "${options[@]}" -max_total_time="$seconds" "$corpus" >"$log" 2>&1
    rc=$?
    execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -n 1 | awk '{print $2}')
    cov=$(grep -o 'cov: [0-9]* ft: [0-9]* corp: [0-9]*' "$log" | tail -n 1)
    if [ $rc -ne 0 ]; then
        status=1
        finding=$(grep -m 1 -o 'ERROR: [A-Za-z]*: [^ ]*\|ERROR: libFuzzer: [a-z-]*\|fuzz check failed: .*' "$log")
        echo "!! $target: ${finding:-exit status $rc}; the input is in $artifacts/" >&2
        summary+=("$target ${seconds}s execs=${execs:-?} ${cov} FOUND: ${finding:-exit $rc}")
    else
        summary+=("$target ${seconds}s execs=${execs:-?} ${cov}")
    fi
done

echo
echo "target seconds executions coverage"
printf '%s\n' "${summary[@]}"
exit $status
