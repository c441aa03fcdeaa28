#!/usr/bin/env bash
# Runs one Windows program under Wine as a user would run it on Windows, and
# returns its exit code. Arguments, stdout and stderr pass through.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-common.sh"

[ $# -ge 1 ] || { echo "usage: wine-run.sh program.exe [arguments...]" >&2; exit 2; }

ensure_prefix
own_xvfb=""
in_session=""
if display=$(session_display); then
    in_session=1
    export DISPLAY="$display"
elif ! use_caller_display; then
    read -r display own_xvfb < <(start_xvfb) || exit 1
    export DISPLAY="$display"
fi

wine "$@"
rc=$?

# Outside a test session this run owns the server and the display.
[ -n "$in_session" ] || wineserver -k 2>/dev/null
[ -z "$own_xvfb" ] || kill "$own_xvfb" 2>/dev/null
exit $rc
