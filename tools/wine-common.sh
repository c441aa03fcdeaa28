# Shared by wine-run.sh and wine-session.sh: the private prefix and the display.
# VEYRA_WINE_STATE names the folder that holds the prefix and the session files.

state=${VEYRA_WINE_STATE:-$PWD/wine}
mkdir -p "$state"
export WINEPREFIX="$state/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" # no Mono or Gecko installer dialogs

cjk_font() {
    local family
    family=$(fc-list :lang=zh family 2>/dev/null | head -n 1 | cut -d, -f1)
    echo "${family:-WenQuanYi Micro Hei}"
}

# Creates the prefix once; the lock keeps parallel tests from racing on it.
ensure_prefix() {
    (
        flock 9
        [ -f "$WINEPREFIX/.veyra-ready" ] && exit 0
        wineboot -i >/dev/null 2>&1
        local font key='HKCU\Software\Wine\Fonts\Replacements'
        font=$(cjk_font)
        for face in "Segoe UI" "Microsoft YaHei"; do
            wine reg add "$key" /v "$face" /t REG_SZ /d "$font" /f >/dev/null 2>&1
        done
        wineserver -w
        touch "$WINEPREFIX/.veyra-ready"
    ) 9>"$state/prefix.lock"
}

# Starts Xvfb on a free display; prints ":<display> <pid>". The screen is
# larger than the largest render window (1920 x 1200 plus its frame): Wine
# leaves the rows of a window that do not fit the screen undrawn.
start_xvfb() {
    local fd_file="$state/xvfb.$$"
    : >"$fd_file"
    setsid Xvfb -displayfd 1 -screen 0 2560x1600x24 -nolisten tcp >"$fd_file" 2>/dev/null </dev/null &
    local pid=$!
    for _ in $(seq 100); do
        [ -s "$fd_file" ] && break
        sleep 0.05
    done
    local display
    display=$(head -n 1 "$fd_file")
    rm -f "$fd_file"
    [ -n "$display" ] || { kill "$pid" 2>/dev/null; echo "Xvfb did not start" >&2; return 1; }
    echo ":$display $pid"
}

# The display of a running session, if any; its Xvfb pid is "-" when the
# session uses a display it did not start.
session_display() {
    [ -f "$state/session" ] || return 1
    local display pid
    read -r display pid <"$state/session"
    [ "$pid" = "-" ] || kill -0 "$pid" 2>/dev/null || return 1
    echo "$display"
}
