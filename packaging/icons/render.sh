#!/usr/bin/env bash
# Makes the PNG sizes of the icon from garvo32.svg (needs rsvg-convert, Debian
# librsvg2-bin). The PNGs are kept in the source so that a build needs no SVG tools.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" garvo32.svg -o "garvo32-$size.png"
done
