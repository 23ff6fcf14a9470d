#!/usr/bin/env bash
# Renders the program's icon dist-files/desktop/icons/hb7210.svg into the PNG sizes that desktops
# look for (rsvg-convert, Debian package librsvg2-bin). The PNG files are committed; run this only
# after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/../dist-files/desktop/icons"
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" hb7210.svg --output "hb7210-$size.png"
done
