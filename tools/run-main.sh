#!/usr/bin/env bash
# Installs what is missing, builds the Windows preset and runs the component
# gallery under Wine. Without arguments it renders every page and overlay
# into build/gallery-renders and says where they are; other arguments go to
# the program as they are ("--smoke", or none of its modes for the window).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target component-gallery
program=build/windows/gallery/component-gallery.exe
if [ $# -gt 0 ]; then
    exec build/windows/wine-run "$program" "$@"
fi
out="$(pwd)/build/gallery-renders"
rc=0
build/windows/wine-run "$program" --render-all "Z:${out//\//\\}" || rc=$?
echo "Renders and gallery-report.json: $out"
exit $rc
