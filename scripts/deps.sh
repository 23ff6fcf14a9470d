#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when missing.
set -euo pipefail
packages=(
    cmake g++ make pkg-config ccache
    qt6-base-dev qt6-serialport-dev qt6-translations-l10n libgl-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    nlohmann-json3-dev
    clang-14 libclang-rt-14-dev
    xvfb xauth fonts-wqy-microhei poppler-utils
    # The Debian package and its checks (scripts/package_test.sh); the data files' type as
    # GLib (libglib2.0-bin: gio), Qt and xdg-mime (libfile-mimeinfo-perl: mimetype) name it
    dpkg-dev file scdoc desktop-file-utils appstream man-db shared-mime-info libglib2.0-bin
    libfile-mimeinfo-perl bash-completion lintian
    # The accessibility walk (scripts/a11y_walk.sh): the accessibility bus, Debian's python3
    # module for it, a window manager and keys typed from outside
    at-spi2-core dbus python3-pyatspi openbox xdotool
    # The web page: the core as WebAssembly, its build and its browser tests
    emscripten nodejs chromium
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm comes with some builds of node and as a package of its own with Debian's.
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]})); then
    sudo=""
    [[ $(id -u) -eq 0 ]] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
