#!/usr/bin/env bash
# Each run of the scripts has the DPI it asks for, whatever an earlier run of
# the same prefix asked: 144, then unset (Wine's 96), then 120, then 96.
#   wine_dpi_test.sh path/to/wine-common.sh
set -u
common=$1
VEYRA_WINE_STATE=$(mktemp -d)
export VEYRA_WINE_STATE
trap 'WINEPREFIX="$VEYRA_WINE_STATE/prefix" wineserver -k 2>/dev/null; rm -rf "$VEYRA_WINE_STATE"' EXIT

# The LogPixels a run with these settings leaves, in decimal; "none" when the
# prefix holds no value.
dpi_after_run() {
    env "$@" bash -c '
        . "$1"
        ensure_prefix
        value=$(wine reg query "HKCU\\Control Panel\\Desktop" /v LogPixels 2>/dev/null |
            tr -d "\r" | awk "\$1 == \"LogPixels\" { print \$3 }")
        wineserver -w
        if [ -n "$value" ]; then echo $((value)); else echo none; fi' _ "$common"
}

failures=0
# asked for | settings | expected
for entry in "144|VEYRA_WINE_DPI=144|144" "nothing|-u VEYRA_WINE_DPI|96" \
    "120|VEYRA_WINE_DPI=120|120" "96|VEYRA_WINE_DPI=96|96"; do
    IFS='|' read -r asked settings expected <<<"$entry"
    # shellcheck disable=SC2086 # the settings are words for env
    got=$(dpi_after_run $settings)
    if [ "$got" != "$expected" ]; then
        echo "a run asking for $asked opened at $got DPI, not $expected" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ]
