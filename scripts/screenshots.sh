#!/usr/bin/env bash
# Takes the user guide's screenshots from the real program: starts tavrin on a virtual display
# (Xvfb) with a window manager (openbox), drives it with the keyboard through xdotool as a user
# would, on the bundled example, and saves each window as a PNG in docs/help/images/.
#
#   scripts/screenshots.sh [BIN_DIR] [OUT_DIR]      (defaults: build/bin, docs/help/images)
#
# The program runs from a scratch copy of BIN_DIR, with its own home, settings and temporary
# folder, so neither the build's vext.ini nor the user's window settings are touched. Menus and
# buttons are reached through their access keys (Alt+A, L, B is Analysis > Lineage Assignment >
# BURST), windows are found by their titles, and every wait has a time limit, so a step that
# does not come fails the script with its name instead of hanging it.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
bin_dir="$(cd "${1:-$root/build/bin}" && pwd)"
out_dir="${2:-$root/docs/help/images}"
mkdir -p "$out_dir"
out_dir="$(cd "$out_dir" && pwd)"
example="$root/examples/neisseria"

# Outside the virtual display: check the tools, then run this script again inside one.
if [ -z "${TAVRIN_SHOTS_INNER:-}" ]; then
    for tool in xvfb-run openbox xdotool import; do
        if ! command -v "$tool" >/dev/null; then
            echo "screenshots: $tool is missing (scripts/install-deps.sh installs it)" >&2
            exit 1
        fi
    done
    [ -x "$bin_dir/tavrin" ] || { echo "screenshots: no program at $bin_dir/tavrin" >&2; exit 1; }
    export TAVRIN_SHOTS_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x960x24 -dpi 96 -nolisten tcp" \
        "$0" "$bin_dir" "$out_dir"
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

# The program's folder: a copy (hard links where possible) with a settings file that names the
# example's sequence files, so that the sequence dialog comes up filled in.
app="$scratch/app"
mkdir -p "$app" "$scratch/home" "$scratch/tmp"
for f in tavrin libfounderlib.so libdiagramlib.so StdGeneticCode.txt; do
    cp -l "$bin_dir/$f" "$app/" 2>/dev/null || cp "$bin_dir/$f" "$app/"
done
[ -d "$bin_dir/help" ] && cp -r "$bin_dir/help" "$app/"
# File names relative to the example's folder, where the program starts: the log and the
# pictures then show short names.
files=""
for locus in abcZ adk aroE fumC gdh pdhC pgm; do
    files="$files${files:+,}$locus.fas"
done
# The example's reading frames as AutoDetect finds them (abcZ keeps frame 1: its alleles have
# stop codons in all three frames).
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
[Files]
Neisseria meningitidis=$files
[ORF]
Neisseria meningitidis=1,1,2,1,1,1,1
[IncludeST]
Value=Yes
[Strains]
Max=500
EOF

export TMPDIR_OUTER="${TMPDIR:-/tmp}"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" TMPDIR="$scratch/tmp"
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8
# The report view draws in software on the virtual display.
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-} --disable-gpu"
report="$scratch/tmp/~vextout.htm"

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

echo "Taking screenshots into $out_dir"
cd "$example"
"$app/tavrin" >"$scratch/app.log" 2>&1 &
app_pid=$!
main="$(wait_window Tavrin 30)"
xdotool windowsize --sync "$main" 1024 720 2>/dev/null || true
xdotool windowmove --sync "$main" 20 20 2>/dev/null || true
sleep 3 # the report view's process starts

# File > Load > Allelic Profiles; in the dialog File > Open ... reads the example's table.
keys "$main" alt+f l p
profiles="$(wait_window "Load Allelic Profiles")"
xdotool windowsize --sync "$profiles" 760 460 2>/dev/null || true
keys "$profiles" ctrl+o
open="$(wait_window "Open allelic profile data" 10)"
keys "$open" ctrl+a
type_text "isolates_small.txt"
keys "$open" Return
wait_gone "Open allelic profile data"
shot "$profiles" profile-dialog 1.5
# OK checks and loads the table. It has no access key: a click on it, at the bottom right of
# the dialog, left of Cancel, whatever size the window manager gave the dialog.
eval "$(xdotool getwindowgeometry --shell "$profiles")"
click "$profiles" $((WIDTH - 135)) $((HEIGHT - 40))
wait_gone "Load Allelic Profiles" 60

# File > Load > Allele Sequences: the settings name the seven files; Load reads them.
keys "$main" alt+f l s
sequences="$(wait_window "Load Allele Sequences")"
keys "$sequences" alt+l
wait_gone "Load Allele Sequences" 60

# Analysis > Lineage Assignment > BURST, with the dialog's defaults.
keys "$main" alt+a l b
burst="$(wait_window BURST)"
shot "$burst" burst-dialog
keys "$burst" alt+o
wait_gone BURST 60
wait_report "Singleton sequence types" 120
shot "$main" main-window-burst 4

# Analysis > Lineage Assignment > UPGMA, with STs and profiles as labels.
keys "$main" alt+a l u
upgma="$(wait_window UPGMA)"
keys "$upgma" Return
wait_gone UPGMA 60
wait_report "Newick file of this tree" 120
sleep 3
shot "$main" upgma-report 2

# Analysis > Tests for Recombination > Sawyer's Runs Tests: first the reading-frame reminder.
keys "$main" alt+a r s
warning="$(wait_window "Open reading frames")"
keys "$warning" alt+p
sawyers="$(wait_window "Sawyer's Test")"
shot "$sawyers" sawyers-dialog
keys "$sawyers" alt+c
wait_gone "Sawyer's Test"

# A single-locus file for conversion, then Convert > Sequences to NEXUS format.
keys "$main" alt+f l s
sequences="$(wait_window "Load Allele Sequences")"
keys "$sequences" alt+s
# The locus name field (Tab from the mode buttons), then the file name field.
xdotool key --clearmodifiers Tab
sleep 0.3
keys "$sequences" ctrl+a
type_text "gdh"
xdotool key --clearmodifiers Tab
sleep 0.3
type_text "gdh.fas"
keys "$sequences" Return
wait_gone "Load Allele Sequences" 60
keys "$main" alt+c n
viewer="$(wait_window "NEXUS Format" 60)"
xdotool windowsize --sync "$viewer" 760 520 2>/dev/null || true
# The end of the file: the last alleles' sequences in blocks of ten.
keys "$viewer" ctrl+End Prior
shot "$viewer" nexus-viewer 1.5
# File > Exit Viewer.
keys "$viewer" alt+f x
wait_gone "NEXUS Format"

# Help > Contents: the guide itself.
keys "$main" alt+h c
help="$(wait_window "Tavrin Help")"
shot "$help" help-window 1.5

echo "Done."
