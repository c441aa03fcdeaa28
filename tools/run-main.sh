#!/usr/bin/env bash
# Installs what is missing, builds the Windows preset and runs the studio demo
# under Wine. Without arguments it renders its pages into build/renders;
# other arguments go to the program as they are.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake --preset windows
cmake --build --preset windows --target studio-demo
[ $# -gt 0 ] || set -- --render "$(pwd)/build/renders"
build/windows/wine-run build/windows/examples/studio-demo.exe "$@"
