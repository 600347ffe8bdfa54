#!/usr/bin/env bash
# Checks the Debian package as a user gets it: unpacks it into a scratch folder and runs the
# installed programs from there, with the scratch folder as their home.
#
#   packaging/deb-test.sh FILE.deb        checks that package
#   packaging/deb-test.sh --cpack BUILD   first packages the build folder BUILD (into the scratch
#                                         folder), then checks the result
#
# It proves that the programs find their libraries, the genetic code file and the user guide
# from the installed layout (a link in usr/bin to the program in usr/lib/tavrin), that the
# settings go to the user's configuration folder, and that nothing is written into the installed
# files. Exit status 77 (skipped) when the Debian tools are missing.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
example="$source_dir/examples/neisseria"

for tool in dpkg-deb dpkg-shlibdeps; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed (Debian packages dpkg and dpkg-dev)"
        exit 77
    fi
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tavrin-deb-test-XXXXXX")
cleanup() {
    chmod -R u+w "$scratch" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

if [ "${1:-}" = "--cpack" ]; then
    build=$(cd "${2:?--cpack needs the build folder}" && pwd)
    # gzip is enough for a package that is thrown away; the released one uses xz.
    cpack --config "$build/CPackConfig.cmake" -B "$scratch/cpack" -G DEB \
        -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$scratch/cpack.log" 2>&1 ||
        { cat "$scratch/cpack.log"; fail "cpack"; }
    debs=("$scratch"/cpack/tavrin_*.deb)
else
    debs=("${1:?usage: deb-test.sh FILE.deb | --cpack BUILD}")
fi
deb=${debs[0]}
[ -f "$deb" ] || fail "no package: $deb"

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tavrin ] || fail "package name is $(field Package)"
[ -n "$(field Version)" ] || fail "no version"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
depends=$(field Depends)
for dep in libc6 libstdc++6 libssl3 libigraph3; do
    grep -q "\b$dep\b" <<<"$depends" || fail "Depends lacks $dep: $depends"
done

root="$scratch/root"
dpkg -x "$deb" "$root"
app="$root/usr/lib/tavrin"
for file in usr/bin/tavrin-batch usr/lib/tavrin/tavrin-batch usr/lib/tavrin/libfounderlib.so \
    usr/lib/tavrin/libdiagramlib.so usr/lib/tavrin/StdGeneticCode.txt usr/lib/tavrin/installed \
    usr/share/doc/tavrin/README.md usr/share/doc/tavrin/examples/neisseria/isolates_small.txt; do
    [ -e "$root/$file" ] || fail "missing $file"
done
[ -L "$root/usr/bin/tavrin-batch" ] || fail "usr/bin/tavrin-batch is not a link"

gui=no
if [ -e "$root/usr/bin/tavrin" ]; then
    gui=yes
    for file in usr/lib/tavrin/tavrin usr/lib/tavrin/help/contents.html \
        usr/share/applications/tavrin.desktop usr/share/icons/hicolor/scalable/apps/tavrin.svg \
        usr/share/metainfo/tavrin.metainfo.xml; do
        [ -e "$root/$file" ] || fail "missing $file"
    done
    for dep in libqt6widgets6 libqt6webenginewidgets6 libqt6svg6; do
        grep -q "\b$dep\b" <<<"$depends" || fail "Depends lacks $dep: $depends"
    done
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$root/usr/share/applications/tavrin.desktop" ||
            fail "desktop entry"
    fi
    if command -v appstreamcli >/dev/null; then
        # The component is called by the program's own name, as its desktop entry, icon and
        # window are; AppStream would rather have a reverse domain name, and says so.
        metainfo="$root/usr/share/metainfo/tavrin.metainfo.xml"
        if ! report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1); then
            if grep -E '^[EWIP]: ' <<<"$report" | grep -qv 'cid-desktopapp-is-not-rdns'; then
                echo "$report" >&2
                fail "AppStream metadata"
            fi
        fi
    fi
fi

# What the package installed, to compare after the runs: names, sizes and times of change.
snapshot() { (cd "$root" && find . -printf '%p %s %T@\n' | sort); }
snapshot >"$scratch/before"

export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" TMPDIR="$scratch/tmp"
mkdir -p "$HOME" "$TMPDIR"
run_batch() {
    local status=0
    "$root/usr/bin/tavrin-batch" --profiles "$example/isolates_small.txt" --st \
        --run allele-freq --run burst --report "$scratch/report.html" \
        >"$scratch/out.txt" 2>"$scratch/err.txt" || status=$?
    [ "$status" -eq 0 ] || { cat "$scratch/err.txt"; fail "tavrin-batch ended with status $status"; }
    grep -qx "60 strain profiles (7 loci) successfully loaded." "$scratch/out.txt" ||
        fail "the profiles were not loaded: $(cat "$scratch/out.txt")"
    grep -q "<h3>Allele Frequencies</h3>" "$scratch/report.html" || fail "no allele frequencies"
    grep -q "<h3>BURST analysis</h3>" "$scratch/report.html" || fail "no BURST analysis"
}

# First start: the settings file is made in the configuration folder. The installed folder may be
# written by this user (it is theirs after dpkg -x, and root may write anywhere): the installation
# itself says that it is not to be written.
run_batch
[ -f "$XDG_CONFIG_HOME/tavrin/vext.ini" ] || fail "no settings file in $XDG_CONFIG_HOME/tavrin"
grep -q "^Value=Yes" "$XDG_CONFIG_HOME/tavrin/vext.ini" || fail "the ST option was not kept"

# Again, with the installation read-only as under /usr, and the settings from the first run.
chmod -R a-w "$root/usr"
run_batch

if [ "$gui" = yes ]; then
    # The window's first start, on a virtual screen: the blank page and the settings appear in a
    # fresh configuration folder once the genetic code file was found.
    export XDG_CONFIG_HOME="$scratch/config-window"
    QT_QPA_PLATFORM=offscreen "$root/usr/bin/tavrin" >"$scratch/window.txt" 2>&1 &
    window=$!
    for _ in $(seq 1 600); do
        [ -f "$XDG_CONFIG_HOME/tavrin/vext.ini" ] && break
        kill -0 "$window" 2>/dev/null || break
        sleep 0.2
    done
    kill "$window" 2>/dev/null || true
    wait "$window" 2>/dev/null || true
    [ -f "$XDG_CONFIG_HOME/tavrin/blank.htm" ] ||
        { cat "$scratch/window.txt"; fail "the window made no blank page in the configuration folder"; }
    [ -f "$XDG_CONFIG_HOME/tavrin/vext.ini" ] ||
        { cat "$scratch/window.txt"; fail "the window did not start (no settings file)"; }
fi

snapshot >"$scratch/after"
diff "$scratch/before" "$scratch/after" >&2 || fail "the runs changed the installed files"

echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"
echo "Depends: $depends"
echo "deb-test passed (window: $gui)"
