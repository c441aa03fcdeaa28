# Shared by wine-run.sh and wine-session.sh: the private prefix and the display.
# VEYRA_WINE_STATE names the folder that holds the prefix and the session files.

state=${VEYRA_WINE_STATE:-$PWD/wine}
mkdir -p "$state"
export WINEPREFIX="$state/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" # no Mono or Gecko installer dialogs

# Wine converts file names and window text through the Unix locale: without a
# UTF-8 one (LANG unset, as in a fresh container) non-ASCII names fail.
if [ "$(locale charmap 2>/dev/null)" != "UTF-8" ]; then
    export LC_ALL=C.UTF-8
fi

# The family that stands in for "Segoe UI" and "Microsoft YaHei": a CJK family
# with proportional Latin letters, as those faces have. fontconfig marks
# monospaced, dual-width and charcell faces (spacing 90 and above) but not
# every such face, so among the unmarked ones its own sans-serif choice for
# Chinese comes first. Without an unmarked one, any CJK family.
cjk_font() {
    local proportional family
    proportional=$(fc-list --format '%{spacing:-0}\t%{family[0]}\n' :lang=zh 2>/dev/null |
        awk -F'\t' '$1 < 90 { print $2 }' | sort -u)
    if [ -n "$proportional" ]; then
        while IFS= read -r family; do
            if grep -Fxq -- "$family" <<<"$proportional"; then
                echo "$family"
                return
            fi
        done < <(fc-match -s --format '%{family[0]}\n' 'sans-serif:lang=zh' 2>/dev/null)
        head -n 1 <<<"$proportional"
        return
    fi
    family=$(fc-list :lang=zh family 2>/dev/null | head -n 1 | cut -d, -f1)
    echo "${family:-WenQuanYi Micro Hei}"
}

# The CJK family lacks a few symbols that the controls draw ("⌄" U+2304,
# "⠿" U+283F); Windows finds them through font linking, and so does Wine
# with a system link to DejaVu Sans.
fallback_link='DejaVuSans.ttf,DejaVu Sans'

# A crashed program must end at once with a failing exit code. Wine's
# automatic debugger instead waits in its crash dialog (or, without a display,
# may let the program exit 0); a debugger command that cannot start leaves the
# crash to end the program with the exception's code. "Auto" 0 does not help:
# the dialog still comes.
no_debugger=false

# VEYRA_WINE_DPI, when set, is the display's DPI in the prefix (96 is 100 %,
# 144 is 150 %); Wine takes it from the user's LogPixels. Unset, it is Wine's
# own 96: the prefix keeps no DPI from an earlier run.
dpi=${VEYRA_WINE_DPI:-96}

# Creates the prefix once, maps the two faces, links the fallback, turns the
# crash debugger off and sets the DPI asked for; the lock keeps parallel tests
# from racing on it. The marker holds every setting, so a prefix set up
# otherwise (or by an older script) is set up again.
ensure_prefix() {
    (
        flock 9
        local font ready marker="$WINEPREFIX/.veyra-ready"
        local key='HKCU\Software\Wine\Fonts\Replacements'
        local links='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
        local debugger='HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug'
        font=$(cjk_font)
        ready="$font; $fallback_link; debugger $no_debugger; dpi $dpi"
        [ -f "$marker" ] && [ "$(cat "$marker")" = "$ready" ] && exit 0
        [ -f "$marker" ] || wineboot -i >/dev/null 2>&1
        for face in "Segoe UI" "Microsoft YaHei"; do
            wine reg add "$key" /v "$face" /t REG_SZ /d "$font" /f >/dev/null 2>&1
        done
        for face in "Segoe UI" "Microsoft YaHei" "$font"; do
            wine reg add "$links" /v "$face" /t REG_MULTI_SZ /d "$fallback_link" /f >/dev/null 2>&1
        done
        wine reg add "$debugger" /v Debugger /t REG_SZ /d "$no_debugger" /f >/dev/null 2>&1
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
            >/dev/null 2>&1
        wineserver -w
        echo "$ready" >"$marker"
    ) 9>"$state/prefix.lock"
}

# Starts Xvfb on a free display; prints ":<display> <pid>". The screen is
# larger than the largest render window (1920 x 1200 plus its frame): Wine
# leaves the rows of a window that do not fit the screen undrawn.
# VEYRA_WINE_SCREEN (e.g. 1280x720) asks for another size; a caller's own
# DISPLAY is then not used.
start_xvfb() {
    local fd_file="$state/xvfb.$$"
    : >"$fd_file"
    setsid Xvfb -displayfd 1 -screen 0 "${VEYRA_WINE_SCREEN:-2560x1600}x24" -nolisten tcp \
        >"$fd_file" 2>/dev/null </dev/null &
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

# Whether a caller's DISPLAY may serve: not when another screen size is asked.
use_caller_display() {
    [ -n "${DISPLAY:-}" ] && [ -z "${VEYRA_WINE_SCREEN:-}" ]
}
