#!/usr/bin/env bash
# Installs what is missing, builds the Windows preset and runs the main program
# under Wine; arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake --preset windows
cmake --build --preset windows --target core-checks
build/windows/wine-run build/windows/checks/core-checks.exe "$@"
