#!/usr/bin/env bash
# One Xvfb and one persistent wineserver for a whole test run:
#   wine-session.sh start | stop
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-common.sh"

case "${1:-}" in
start)
    ensure_prefix
    if ! session_display >/dev/null; then
        if [ -n "${DISPLAY:-}" ]; then
            echo "$DISPLAY -" >"$state/session"
        else
            start_xvfb >"$state/session"
        fi
    fi
    # -p keeps the server alive between programs until the stop below.
    wineserver -p </dev/null >/dev/null 2>&1
    # Start Wine's background services now, detached from any test's pipes:
    # started by a test, they would inherit its output and keep it open.
    DISPLAY=$(session_display) wine cmd /c exit </dev/null >/dev/null 2>&1
    ;;
stop)
    wineserver -k 2>/dev/null || true
    if [ -f "$state/session" ]; then
        read -r _ pid <"$state/session"
        [ "$pid" = "-" ] || kill "$pid" 2>/dev/null || true
        rm -f "$state/session"
    fi
    ;;
*)
    echo "usage: wine-session.sh start|stop" >&2
    exit 2
    ;;
esac
