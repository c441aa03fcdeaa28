#!/usr/bin/env bash
# One Xvfb and one persistent wineserver for a whole test run:
#   wine-session.sh start [desktop-holder.exe] | stop
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-common.sh"

# -p keeps the server alive between programs until the stop below. It exits
# with 2 when a server for the prefix already runs: the persistent one of an
# interrupted run, which is replaced, or one serving a program started outside
# any session, which is left alone.
start_persistent_server() {
    local left_running=$1
    wineserver -p </dev/null >/dev/null 2>&1 && return 0
    [ $? -eq 2 ] || return 1
    if [ -z "$left_running" ]; then
        echo "wine-session.sh: a Wine server already runs for $WINEPREFIX; end the program using it first" >&2
        return 1
    fi
    wineserver -k 2>/dev/null
    for _ in $(seq 100); do
        wineserver -p </dev/null >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "wine-session.sh: the Wine server of an earlier session did not end" >&2
    return 1
}

case "${1:-}" in
start)
    ensure_prefix
    # A session file left behind means a run that never reached its stop.
    left_running=""
    [ -f "$state/session" ] && left_running=1
    start_persistent_server "$left_running" || exit 1
    if ! session_display >/dev/null; then
        if use_caller_display; then
            echo "$DISPLAY -" >"$state/session"
        elif ! start_xvfb >"$state/session.new"; then
            rm -f "$state/session.new"
            wineserver -k 2>/dev/null
            exit 1
        else
            mv "$state/session.new" "$state/session"
        fi
    fi
    # Start Wine's background services now, detached from any test's pipes:
    # started by a test, they would inherit its output and keep it open.
    DISPLAY=$(session_display) wine cmd /c exit </dev/null >/dev/null 2>&1
    # A program that holds the desktop until the stop, which ends it with the
    # server: without one the desktop closes between programs.
    holder=${2:-}
    if [ -n "$holder" ]; then
        DISPLAY=$(session_display) setsid wine "$holder" </dev/null >/dev/null 2>&1 &
    fi
    ;;
stop)
    # Without a session there is nothing of ours to end: a server running then
    # serves a program started outside it.
    if [ -f "$state/session" ]; then
        wineserver -k 2>/dev/null || true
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
