#!/usr/bin/env bash
# Remakes the README's pictures: the main job's renders of a control page,
# an overlay and the material page, scaled to half size into docs/.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/run-main.sh
mkdir -p docs
for name in gallery-9-1 overlay-CommandPalette gallery-10-1; do
    python3 tools/png_half.py "build/gallery-renders/$name.png" "docs/$name.png"
done
