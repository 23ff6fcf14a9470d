#!/usr/bin/env bash
# Draws the splash pictures dist-files/V700/StartE.jpg and StartC.jpg (ImageMagick, the DejaVu
# and WenQuanYi Micro Hei fonts). The pictures are committed; run this only to redraw them.
set -euo pipefail
cd "$(dirname "$0")/.."
out=dist-files/V700
latin=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
latin_light=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
cjk=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc

draw() {  # draw <file> <subtitle font> <subtitle>
    convert -size 480x300 gradient:'#1d3b5c'-'#0b1624' \
        -stroke '#3f6f9f' -strokewidth 2 -fill none \
        -draw "path 'M 0,230 C 60,200 120,260 180,230 S 300,200 360,230 S 450,260 480,230'" \
        -draw "path 'M 0,245 C 60,215 120,275 180,245 S 300,215 360,245 S 450,275 480,245'" \
        -stroke none -fill white -font "$latin" -pointsize 40 -gravity north \
        -annotate +0+70 'MV_3800ZETA' \
        -fill '#d6e4f0' -font "$latin_light" -pointsize 22 -annotate +0+130 'HB-7210' \
        -fill '#d6e4f0' -font "$2" -pointsize 20 -annotate +0+170 "$3" \
        -quality 90 "$out/$1"
}

draw StartE.jpg "$latin_light" 'Radio Programming Software'
draw StartC.jpg "$cjk" '对讲机编程软件'
