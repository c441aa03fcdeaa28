#!/usr/bin/env bash
# Starting the test session beside servers it did not start.
#   wine_session_test.sh path/to/tools desktop-holder.exe
# A session an interrupted run left (started, never stopped) is replaced by the
# next start; a server serving a program outside any session makes the start
# fail with a message and is left running, by the start and by the stop. The
# session's desktop stays open between programs.
set -u
tools=$1
holder=$2
failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

export VEYRA_WINE_STATE
VEYRA_WINE_STATE=$(mktemp -d)
unset DISPLAY
. "$tools/wine-common.sh"
trap 'wineserver -k 2>/dev/null; "$tools/wine-session.sh" stop; rm -rf "$VEYRA_WINE_STATE"' EXIT
session="$VEYRA_WINE_STATE/session"

# Whether the process still runs a second or two after being told to end; a
# zombie, which nobody may reap here, has ended.
still_runs() {
    local state
    for _ in $(seq 40); do
        state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) || return 1
        [ "$state" != Z ] || return 1
        sleep 0.05
    done
    return 0
}

# A server for the prefix answers -k with 0, and is ended by it.
ended_a_server() {
    wineserver -k 2>/dev/null
}

interrupted() {
    "$tools/wine-session.sh" start || fail "first start failed"
    local first_xvfb
    read -r _ first_xvfb <"$session"
    "$tools/wine-session.sh" start || fail "start after an interrupted run failed"
    "$tools/wine-run.sh" cmd /c exit || fail "no program runs in the replaced session"
    "$tools/wine-session.sh" stop
    [ ! -f "$session" ] || fail "stop left the session file"
    ! still_runs "$first_xvfb" || fail "stop left the session's Xvfb"
    ! ended_a_server || fail "stop left the session's server"
}

outside() {
    wineserver -p 60 </dev/null >/dev/null 2>&1 || fail "no outside server"
    local message
    if message=$("$tools/wine-session.sh" start 2>&1); then
        fail "start beside an outside server passed"
    fi
    grep -q "a Wine server already runs" <<<"$message" || fail "start said: '$message'"
    [ ! -f "$session" ] || fail "the failed start left a session file"
    "$tools/wine-session.sh" stop
    ended_a_server || fail "the outside server did not survive the start and the stop"
}

# Whether this prefix's desktop process runs.
desktop_runs() {
    local process
    for process in /proc/[0-9]*; do
        tr '\0' ' ' <"$process/cmdline" 2>/dev/null | grep -q 'explorer.exe /desktop' &&
            tr '\0' '\n' <"$process/environ" 2>/dev/null | grep -Fxq "WINEPREFIX=$WINEPREFIX" &&
            return 0
    done
    return 1
}

# Wine closes a desktop soon after its last program ends; the session's holder
# keeps it open, and the stop ends it.
desktop_kept() {
    "$tools/wine-session.sh" start "$holder" || fail "start with the holder failed"
    "$tools/wine-run.sh" cmd /c exit || fail "no program runs beside the holder"
    sleep 4
    desktop_runs || fail "the desktop closed between programs"
    "$tools/wine-session.sh" stop
    for _ in $(seq 40); do
        desktop_runs || break
        sleep 0.1
    done
    ! desktop_runs || fail "the stop left the desktop running"
}

ensure_prefix
interrupted
outside
desktop_kept
[ "$failures" -eq 0 ]
