#!/usr/bin/env bash
# The family the Wine prefix maps "Segoe UI" and "Microsoft YaHei" to.
#   wine_fonts_test.sh choice|remap path/to/wine-common.sh
# choice: the pick among fontconfig answers, with fc-list and fc-match stubbed.
# remap: a prefix left with another family (as older scripts left it) is
# mapped again to the chosen one and linked to the symbol fallback.
set -u
common=$2
failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

# Stubs answering from FAKE_SPACED ("spacing<TAB>family" lines), FAKE_FAMILIES
# (plain fc-list lines) and FAKE_SANS (fc-match -s sans-serif lines).
stub_fontconfig() {
    cat >"$1/fc-list" <<'STUB'
#!/bin/sh
case "$*" in *--format*) printf '%b' "$FAKE_SPACED" ;; *) printf '%b' "$FAKE_FAMILIES" ;; esac
STUB
    cat >"$1/fc-match" <<'STUB'
#!/bin/sh
printf '%b' "$FAKE_SANS"
STUB
    chmod +x "$1/fc-list" "$1/fc-match"
}

choice() {
    local stubs
    stubs=$(mktemp -d)
    trap 'rm -rf "$stubs"' RETURN
    stub_fontconfig "$stubs"
    # name | spaced | families | sans-serif order | expected
    local cases=(
        "unmarked mono face listed first|0\tWQY Mono\n0\tWQY\n|WQY Mono\nWQY\n|DejaVu Sans\nWQY\n|WQY"
        "marked mono face skipped|100\tNoto Mono CJK\n0\tNoto CJK\n|Noto Mono CJK\nNoto CJK\n|Noto Mono CJK\n|Noto CJK"
        "first unmarked face without a sans-serif match|0\tZeta CJK\n0\tAlpha CJK\n|Zeta CJK\nAlpha CJK\n|DejaVu Sans\n|Alpha CJK"
        "only marked faces|90\tDual CJK\n|Dual CJK,Dual Alias\n|DejaVu Sans\n|Dual CJK"
        "no CJK face|||DejaVu Sans\n|WenQuanYi Micro Hei"
    )
    local entry name spaced families sans expected got
    for entry in "${cases[@]}"; do
        IFS='|' read -r name spaced families sans expected <<<"$entry"
        got=$(FAKE_SPACED=$spaced FAKE_FAMILIES=$families FAKE_SANS=$sans PATH="$stubs:$PATH" \
            VEYRA_WINE_STATE="$stubs/state" bash -c '. "$1"; cjk_font' _ "$common")
        [ "$got" = "$expected" ] || fail "$name: got '$got', expected '$expected'"
    done
}

mapped_to() {
    grep -Fxq "\"$1\"=\"$2\"" "$WINEPREFIX/user.reg"
}

# The symbols the CJK family lacks come from the linked fallback.
linked() {
    grep -Fxq "\"$1\"=str(7):\"$fallback_link\\0\"" "$WINEPREFIX/system.reg"
}

remap() {
    export VEYRA_WINE_STATE
    VEYRA_WINE_STATE=$(mktemp -d)
    . "$common"
    trap 'wineserver -k 2>/dev/null; rm -rf "$VEYRA_WINE_STATE"' EXIT
    local font face key='HKCU\Software\Wine\Fonts\Replacements'
    font=$(cjk_font)
    ensure_prefix
    for face in "Segoe UI" "Microsoft YaHei"; do
        mapped_to "$face" "$font" || fail "new prefix: $face not mapped to $font"
        wine reg add "$key" /v "$face" /t REG_SZ /d "Old Family" /f >/dev/null 2>&1
    done
    wineserver -w
    : >"$WINEPREFIX/.veyra-ready"
    ensure_prefix
    for face in "Segoe UI" "Microsoft YaHei"; do
        mapped_to "$face" "$font" || fail "old prefix: $face not mapped again to $font"
    done
    for face in "Segoe UI" "Microsoft YaHei" "$font"; do
        linked "$face" || fail "old prefix: $face has no fallback link"
    done
}

case "${1:-}" in
choice) choice ;;
remap) remap ;;
*)
    echo "usage: wine_fonts_test.sh choice|remap wine-common.sh" >&2
    exit 2
    ;;
esac
[ "$failures" -eq 0 ]
