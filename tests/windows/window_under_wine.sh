#!/usr/bin/env bash
# Tarnivo.exe under wine on a virtual X display: types and pastes problems into the problem line,
# presses Enter and reads each answer back through the clipboard (Ctrl+Shift+C copies it), as a
# user would on Windows. Leaves a screenshot of the window with its last answer.
#   window_under_wine.sh TARNIVO_EXE SYSROOT SCREENSHOT
# Needs wine, Xvfb (xvfb-run), xdotool, xclip and ImageMagick's import. Each run has a wine
# prefix of its own, so the program starts with no settings file.
set -euo pipefail
exe=$1 sysroot=$2 shot=$3

if [ -z "${TARNIVO_UNDER_XVFB:-}" ]; then
    export TARNIVO_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

work=$(mktemp -d)
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The test environment asks for Qt's offscreen platform; this test wants real windows.
unset QT_QPA_PLATFORM
wineboot -i >/dev/null 2>&1

fail() {
    echo "window_under_wine: $*" >&2
    [ -f "$work/app.log" ] && sed 's/^/  Tarnivo.exe: /' "$work/app.log" >&2
    import -window root "$shot" 2>/dev/null || true
    exit 1
}

WINEPATH="Z:$sysroot/bin;Z:$sysroot/qt5/bin" wine "$exe" >"$work/app.log" 2>&1 &
app=$!
window=""
for _ in $(seq 120); do
    window=$(xdotool search --name '^Tarnivo' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    kill -0 "$app" 2>/dev/null || fail "Tarnivo.exe ended before its window appeared"
    sleep 0.5
done
[ -n "$window" ] || fail "no Tarnivo window after 60 s"
xdotool windowfocus --sync "$window" 2>/dev/null || true

clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }

# answer HOW TEXT EXPECTED: puts TEXT into the problem line (typed on the keyboard, or pasted:
# wine's keyboard map cannot type Bengali from xdotool), presses Enter and compares the answer.
answer() {
    local how=$1 text=$2 expected=$3 got=""
    printf 'none yet' | xclip -i -selection clipboard
    xdotool key --clearmodifiers ctrl+l ctrl+a BackSpace
    if [ "$how" = typed ]; then
        xdotool type --delay 40 "$text"
    else
        printf '%s' "$text" | xclip -i -selection clipboard
        sleep 0.3
        xdotool key --clearmodifiers ctrl+v
    fi
    xdotool key Return
    for _ in $(seq 40); do
        sleep 0.25
        xdotool key --clearmodifiers ctrl+shift+c
        sleep 0.25
        got=$(clipboard)
        [ "$got" != "none yet" ] && [ "$got" != "$text" ] && break
    done
    [ "$got" = "$expected" ] || fail "\"$text\" ($how) answered \"$got\", expected \"$expected\""
    echo "ok: \"$text\" ($how) → $got"
}

answer typed "12*3" "৩৬"
answer pasted "দুই যোগ তিন" "৫"
answer pasted "উত্তর গুণ সাত" "৩৫"
answer pasted "একশো থেকে সাতাশ বিয়োগ করলে কত" "৭৩"

settings=$(find "$WINEPREFIX/drive_c/users" -path '*AppData/Roaming/Tarnivo/Settings/settings.json' | head -1)
[ -n "$settings" ] || fail "no settings file under the prefix's %APPDATA%\\Tarnivo\\Settings"
echo "ok: settings file $(basename "$(dirname "$(dirname "$(dirname "$settings")")")")/Tarnivo/Settings/settings.json: $(cat "$settings")"
import -window root "$shot"
echo "screenshot: $shot"
