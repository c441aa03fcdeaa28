#!/usr/bin/env bash
# Installs what is missing, then configures, builds and tests both presets.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
for preset in linux windows; do
    cmake --preset "$preset" -DVEYRA_WERROR=ON
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
