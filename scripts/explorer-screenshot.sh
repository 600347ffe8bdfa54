#!/usr/bin/env bash
# A screenshot of the population explorer on a whole scheme: starts tavrin on a virtual display
# (Xvfb) with openbox, loads every ST of Neisseria (one isolate per ST) through the profile
# dialog, opens the Explorer tab, draws it and saves the window as explorer-whole-scheme.png.
# The message pane in the picture shows how long the drawing took.
#
#   scripts/explorer-screenshot.sh [BIN_DIR] [OUT_DIR] [TABLE]
#       (defaults: build/bin, docs/help/images, ../shared/data/mlst/neisseria/isolates_all_sts.txt)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
bin_dir="$(cd "${1:-$root/build/bin}" && pwd)"
out_dir="${2:-$root/docs/help/images}"
mkdir -p "$out_dir"
out_dir="$(cd "$out_dir" && pwd)"
table="${3:-$root/../shared/data/mlst/neisseria/isolates_all_sts.txt}"
[ -f "$table" ] || { echo "explorer-screenshot: no table at $table" >&2; exit 1; }
table="$(cd "$(dirname "$table")" && pwd)/$(basename "$table")"

if [ -z "${TAVRIN_SHOTS_INNER:-}" ]; then
    for tool in xvfb-run openbox xdotool import; do
        if ! command -v "$tool" >/dev/null; then
            echo "explorer-screenshot: $tool is missing (scripts/install-deps.sh installs it)" >&2
            exit 1
        fi
    done
    [ -x "$bin_dir/tavrin" ] || { echo "explorer-screenshot: no program at $bin_dir/tavrin" >&2; exit 1; }
    export TAVRIN_SHOTS_INNER=1
    exec xvfb-run -a -s "-screen 0 1400x960x24 -dpi 96 -nolisten tcp" \
        "$0" "$bin_dir" "$out_dir" "$table"
fi

scratch="$(mktemp -d "${TMPDIR:-/tmp}/tavrin-shots-XXXXXX")"
app_pid=""
wm_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "screenshots: $*" >&2
    if [ -f "$scratch/app.log" ]; then
        echo "--- program output ---" >&2
        tail -n 20 "$scratch/app.log" >&2
    fi
    local screen="${TMPDIR_OUTER:-/tmp}/tavrin-screenshots-failed.png"
    import -window root "$screen" 2>/dev/null &&
        echo "screenshots: the screen at that moment: $screen" >&2
    exit 1
}

app="$scratch/app"
mkdir -p "$app" "$scratch/home" "$scratch/tmp"
for f in tavrin libfounderlib.so libdiagramlib.so StdGeneticCode.txt; do
    cp -l "$bin_dir/$f" "$app/" 2>/dev/null || cp "$bin_dir/$f" "$app/"
done
cat >"$app/vext.ini" <<EOF
[NumSpecies]
Species=1
[Species]
Neisseria meningitidis=1
[NumLoci]
Neisseria meningitidis=7
[Loci]
Neisseria meningitidis=abcZ,adk,aroE,fumC,gdh,pdhC,pgm
[User]
Default=Neisseria meningitidis
[IncludeST]
Value=Yes
[Strains]
Max=32766
EOF

export TMPDIR_OUTER="${TMPDIR:-/tmp}"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" TMPDIR="$scratch/tmp"
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-} --disable-gpu"

openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
wm_pid=$!
sleep 1

# --- helpers ------------------------------------------------------------------------------

# Prints the id of the visible window whose title is exactly $1, waiting up to $2 seconds.
wait_window() {
    local title="$1" limit="${2:-20}" id="" i
    for ((i = 0; i < limit * 5; i++)); do
        id="$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | tail -n 1 || true)"
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended while waiting for \"$title\""
        sleep 0.2
    done
    fail "no window \"$title\" after ${limit}s"
}

# Waits until no visible window has the title $1.
wait_gone() {
    local title="$1" limit="${2:-20}" i
    for ((i = 0; i < limit * 5; i++)); do
        xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1 || return 0
        sleep 0.2
    done
    fail "window \"$title\" still open after ${limit}s"
}

# Waits until the running report holds the text $1 (the analysis has written its section).
wait_report() {
    local text="$1" limit="${2:-60}" i
    for ((i = 0; i < limit * 5; i++)); do
        if [ -f "$report" ] && grep -qF "$text" "$report"; then
            return 0
        fi
        sleep 0.2
    done
    fail "the report has no \"$text\" after ${limit}s"
}

# Sends keys to window $1: xdotool key names, one argument each.
keys() {
    local id="$1"
    shift
    xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
    for k in "$@"; do
        xdotool key --clearmodifiers "$k"
        sleep 0.3
    done
}

# Clicks at x, y inside window $1.
click() {
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    xdotool mousemove --window "$1" --sync "$2" "$3" click 1
    sleep 0.3
}

type_text() {
    xdotool type --delay 20 --clearmodifiers "$1"
    sleep 0.3
}

# Saves window $1 as $out_dir/$2.png (the window's contents, without the frame), made small.
shot() {
    local id="$1" name="$2"
    sleep "${3:-0.8}"
    import -silent -window "$id" "$scratch/$name.png" || fail "could not capture $name"
    # 8-bit palette where it keeps the look: screenshots of dialogs and text have few colours.
    convert "$scratch/$name.png" -strip -colors 255 "PNG8:$out_dir/$name.png" 2>/dev/null ||
        cp "$scratch/$name.png" "$out_dir/$name.png"
    if command -v optipng >/dev/null; then
        optipng -quiet -o2 "$out_dir/$name.png"
    fi
    echo "  $name.png ($(du -k "$out_dir/$name.png" | cut -f1) KiB)"
}

# --- the session --------------------------------------------------------------------------

echo "Taking the explorer's screenshot into $out_dir"
cd "$(dirname "$table")"
"$app/tavrin" >"$scratch/app.log" 2>&1 &
app_pid=$!
main="$(wait_window Tavrin 30)"
xdotool windowsize --sync "$main" 1360 900 2>/dev/null || true
xdotool windowmove --sync "$main" 10 10 2>/dev/null || true
sleep 3

keys "$main" alt+f l p
profiles="$(wait_window "Load Allelic Profiles")"
xdotool windowsize --sync "$profiles" 760 460 2>/dev/null || true
keys "$profiles" ctrl+o
open="$(wait_window "Open allelic profile data" 10)"
keys "$open" ctrl+a
type_text "$(basename "$table")"
keys "$open" Return
wait_gone "Open allelic profile data" 60
sleep 2
eval "$(xdotool getwindowgeometry --shell "$profiles")"
click "$profiles" $((WIDTH - 135)) $((HEIGHT - 40))
wait_gone "Load Allelic Profiles" 120

# The Explorer tab (Alt+X), then Draw (Alt+D); the message pane says when the picture is there.
keys "$main" alt+x
keys "$main" alt+d
sleep "${EXPLORER_WAIT:-40}"
shot "$main" explorer-whole-scheme 1
echo "Done."
