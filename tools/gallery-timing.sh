#!/usr/bin/env bash
# The component gallery's pipeline figures, so that a slowdown shows: the wall
# time of one --render-all run and, per page, the draw commands of a frame
# and the time a frame takes. Builds the release Windows preset first.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target component-gallery gallery-frames >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One Wine session for both runs, so that neither pays the server start.
export VEYRA_WINE_STATE="$PWD/build/windows/wine"
tools/wine-session.sh start
trap 'tools/wine-session.sh stop; rm -rf "$out"' EXIT
start=$(date +%s.%N)
build/windows/wine-run build/windows/gallery/component-gallery.exe --render-all "Z:${out//\//\\}" >/dev/null
end=$(date +%s.%N)
printf 'render-all wall time: %.1f s\n\n' "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')"
build/windows/wine-run build/windows/gallery/gallery-frames.exe | tr -d '\r'
