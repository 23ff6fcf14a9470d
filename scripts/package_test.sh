#!/usr/bin/env bash
# Builds the Debian package as Debian builds its own (-O2 and the hardening flags of
# dpkg-buildflags, stripped) and checks it as a user meets it: every file is in it, lintian finds
# no error and no missing hardening, the desktop entry, AppStream metainfo and manual pages are
# valid, the MIME type claims our data files and no others, and the installed programs run and
# write nothing into their tree. As root with apt-get the package is installed on this machine
# and removed again; otherwise it is unpacked into a temporary folder.
#
#   scripts/package_test.sh                     builds the programs alone in build-pkg
#   scripts/package_test.sh --reuse BUILD_DIR   packs a build that is already there, as it is
#                                               configured (scripts/test.sh packs its build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-pkg
reuse=""
if [[ ${1-} == --reuse ]]; then
    [[ -f ${2-}/CMakeCache.txt ]] || { echo "usage: $0 [--reuse BUILD_DIR]" >&2; exit 2; }
    build=$2
    reuse=yes
fi
work=$(mktemp -d)
installed=""

cleanup() {
    [[ -z $installed ]] || apt-get remove -y -q hb7210 >/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "package test: $*" >&2
    exit 1
}

echo "-- Build and package"
if [[ -z $reuse ]]; then
    # Debian's flags bring its optimisation level, -O2 (GCC 12 at Release's -O3 also warns
    # wrongly about overlapping copies inside std::string).
    launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DHB_DEBIAN_FLAGS=ON \
        -DBUILD_TESTING=OFF -DHB_BENCH=OFF "${launcher[@]}" >/dev/null
fi
cmake --build "$build" -j"$(nproc)" >/dev/null
rm -f "$build"/hb7210_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/hb7210_*.deb)
deb=$(realpath "${debs[0]}")
version=$(dpkg-deb -f "$deb" Version)
echo "$(basename "$deb")"

echo "-- Contents"
listing=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
expected=(
    /usr/bin/hb7210 /usr/bin/hb7210ctl /usr/bin/hb7210-sim
    /usr/lib/hb7210/Version.ini /usr/lib/hb7210/installed-copy
    /usr/lib/hb7210/V700/hb7210 /usr/lib/hb7210/V700/hb7210ctl /usr/lib/hb7210/V700/hb7210-sim
    /usr/lib/hb7210/V700/StartE.jpg /usr/lib/hb7210/V700/StartC.jpg
    /usr/share/applications/org.hb7210.programmer.desktop
    /usr/share/metainfo/org.hb7210.programmer.metainfo.xml
    /usr/share/mime/packages/hb7210-data.xml
    /usr/share/icons/hicolor/scalable/apps/hb7210.svg
    /usr/lib/udev/rules.d/60-hb7210-cables.rules
    /usr/share/bash-completion/completions/hb7210ctl
    /usr/share/man/man1/hb7210.1.gz /usr/share/man/man1/hb7210ctl.1.gz
    /usr/share/man/man1/hb7210-sim.1.gz
    /usr/share/doc/hb7210/copyright /usr/share/doc/hb7210/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/hb7210.png")
done
for file in "${expected[@]}"; do
    grep -qx "$file" <<<"$listing" || fail "$file is not in the package"
done
depends=$(dpkg-deb -f "$deb" Depends)
grep -q "libqt6widgets6" <<<"$depends" || fail "no Qt dependency found: Depends: $depends"
grep -q "libqt6serialport6" <<<"$depends" || fail "no Qt serial port dependency: $depends"

dpkg-deb -x "$deb" "$work/unpacked"
for program in hb7210 hb7210ctl hb7210-sim; do
    file "$work/unpacked/usr/lib/hb7210/V700/$program" | grep -q ", stripped" ||
        fail "$program is not stripped"
done

echo "-- lintian"
# Every tag, the informational ones too: a missing hardening flag is one of them.
lintian --display-info --fail-on error "$deb" >"$work/lintian.txt" ||
    fail "lintian finds errors: $(cat "$work/lintian.txt")"
if grep -q "hardening" "$work/lintian.txt"; then
    fail "lintian finds hardening missing: $(grep hardening "$work/lintian.txt")"
fi
[[ ! -s $work/lintian.txt ]] || cat "$work/lintian.txt"
[[ $(dpkg-parsechangelog -l dist-files/debian/changelog -S Version) == "$version" ]] ||
    fail "the changelog's latest entry is not version $version"

echo "-- Desktop entry, metainfo, manual pages, completion"
desktop-file-validate "$work/unpacked/usr/share/applications/org.hb7210.programmer.desktop"
metainfo="$work/unpacked/usr/share/metainfo/org.hb7210.programmer.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >/dev/null || appstreamcli validate --no-net "$metainfo"
grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "the metainfo's releases do not name version $version"
for page in hb7210 hb7210ctl hb7210-sim; do
    source="$work/unpacked/usr/share/man/man1/$page.1.gz"
    if command -v man >/dev/null; then
        rendered=$(MANWIDTH=80 man --warnings -l "$source" 2>"$work/man.err")
    else
        rendered=$(zcat "$source" | groff -man -Tutf8 -ww 2>"$work/man.err")
    fi
    [[ ! -s $work/man.err ]] || fail "$page(1) renders with warnings: $(cat "$work/man.err")"
    grep -q "EXIT STATUS" <<<"$rendered" || fail "$page(1) renders without its sections"
done
completion=$(bash -c '
    source /usr/share/bash-completion/bash_completion
    source "$1"
    COMP_WORDS=(hb7210ctl --lang zh r); COMP_CWORD=3; COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    _hb7210ctl
    echo "${COMPREPLY[*]}"' _ "$work/unpacked/usr/share/bash-completion/completions/hb7210ctl")
[[ $completion == read ]] || fail "completion of \"hb7210ctl --lang zh r\" gave \"$completion\""

echo "-- MIME type: our data files, and no other .dat file"
# The system's database once the package is installed; otherwise one made of the common types
# and the package's own.
mkdir -p "$work/mime/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$work/unpacked/usr/share/mime/packages/"*.xml \
    "$work/mime/mime/packages/"
PKGSYSTEM_ENABLE_FSYNC=0 update-mime-database "$work/mime/mime" 2>/dev/null
mime_dirs="$work/mime"
# As GNOME and GTK programs name a file's type, and as xdg-mime (so xdg-open) does elsewhere.
type_by_gio() {
    XDG_DATA_DIRS="$mime_dirs" XDG_DATA_HOME="$work/none" \
        gio info -a standard::content-type "$1" | awk '/content-type/ {print $2}'
}
type_by_mimetype() {
    XDG_DATA_DIRS="$mime_dirs" XDG_DATA_HOME="$work/none" mimetype --brief --dereference "$1"
}
mkdir "$work/files"
printf 'hello\n' >"$work/files/notes.dat"
# A text that starts as a data version does.
printf 'V100 release notes\n' >"$work/files/release.dat"
head -c 64 /dev/zero >"$work/files/zeros.dat"

echo "-- The installed copy"
if [[ $(id -u) -eq 0 ]] && command -v apt-get >/dev/null; then
    apt-get install -y -q "$deb" >/dev/null
    installed=yes
    prefix=""
    mime_dirs=/usr/share
else
    prefix="$work/unpacked"
fi
tree="$prefix/usr/lib/hb7210"
before=$(find "$tree" -printf '%p %s %T@\n' | sort)
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"
ctl="$prefix/usr/bin/hb7210ctl"
[[ $("$ctl" --version) == "hb7210ctl $version" ]] || fail "hb7210ctl --version: $("$ctl" --version)"
[[ $(QT_QPA_PLATFORM=offscreen "$prefix/usr/bin/hb7210" --version 2>/dev/null) == "hb7210 $version" ]] ||
    fail "hb7210 --version does not say $version"
"$prefix/usr/bin/hb7210-sim" --help >/dev/null
"$ctl" new -o "$work/files/new.dat"
"$ctl" check "$work/files/new.dat"
# A data file of an older version, as its program saved it.
{ printf 'V600'; tail -c +5 "$work/files/new.dat"; } >"$work/files/older.dat"
if "$ctl" --lang en check "$work/files/notes.dat" 2>"$work/check.err"; then
    fail "check accepted a file that is not a data file"
fi
[[ $(cat "$work/check.err") == "Unknown version Of DataFile!" ]] ||
    fail "check of a bad file said: $(cat "$work/check.err")"
if [[ $(id -u) -eq 0 ]] && command -v runuser >/dev/null; then
    # The same as a user without any rights on the tree.
    chmod 755 "$work"
    mkdir -p "$work/nobody" && chown nobody "$work/nobody" "$work/files" "$work/files/new.dat"
    runuser -u nobody -- env HOME="$work/nobody" XDG_CONFIG_HOME="$work/nobody/.config" \
        "$ctl" check "$work/files/new.dat"
fi
after=$(find "$tree" -printf '%p %s %T@\n' | sort)
[[ $before == "$after" ]] || fail "the programs wrote into $tree: $(diff <(echo "$before") <(echo "$after"))"

for file in new.dat:application/x-hb7210-data older.dat:application/x-hb7210-data \
    notes.dat:application/octet-stream release.dat:application/octet-stream \
    zeros.dat:application/octet-stream; do
    name=${file%%:*}
    for tool in gio mimetype; do
        type=$("type_by_$tool" "$work/files/$name")
        [[ $type == "${file#*:}" ]] || fail "$tool says $name is $type, not ${file#*:}"
    done
done

if [[ -n $installed ]]; then
    apt-get remove -y -q hb7210 >/dev/null
    installed=""
    [[ ! -e /usr/bin/hb7210 && ! -e /usr/lib/hb7210 ]] || fail "removing left files behind"
fi
echo "package test: all checks passed"
