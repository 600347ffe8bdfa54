#!/usr/bin/env bash
# Installs the Debian packages Tavrin needs to build, test and run, when any is missing.
# Safe to run again: does nothing when everything is present. With the argument "fuzz" it also
# installs what the fuzzers need (make fuzz): clang and its libFuzzer.
set -euo pipefail

packages=(
    build-essential cmake pkg-config ccache clang-format
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins libgl1-mesa-dev
    # The report view: Chromium through Qt WebEngine (its process comes with the library).
    qt6-webengine-dev
    libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
    # Allele files as databases publish them (abcZ.tfa.gz).
    zlib1g-dev
    ghostscript libwmf-bin
    # Alleles of other lengths aligned on loading (--align auto).
    mafft
    emboss python3-biopython python3-dendropy python3-scipy python3-networkx libxml2-utils
    xvfb xauth adwaita-icon-theme
    # The user guide's screenshots (make screenshots): a window manager, a driver, a capture.
    openbox xdotool imagemagick optipng
    dpkg-dev desktop-file-utils appstream
    # The explorer's layout of networks (igraph's force-directed layouts).
    libigraph-dev
    # The spanning tree's test runs the goeBURST npm package (an independent implementation).
    nodejs
)
if [ "${1:-}" = fuzz ]; then
    # The sanitizer and libFuzzer runtimes (libclang_rt.*) are in libclang-rt-14-dev, which clang
    # only recommends: without it, and we install no recommends, no fuzzer links.
    packages+=(clang libfuzzer-14-dev libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

# npm comes with some builds of node (NodeSource's), where Debian's npm package would conflict.
if ! command -v npm >/dev/null 2>&1; then
    missing+=(npm)
fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo_cmd=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The goeBURST npm package, pinned, in the repository's build-npm/ (the test skips without it).
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ ! -d "$root/build-npm/node_modules/goeburst" ]; then
    npm install --prefix "$root/build-npm" --no-audit --no-fund --silent goeburst@1.0.3 ||
        echo "warning: the goeburst npm package could not be installed; its test will skip"
fi
