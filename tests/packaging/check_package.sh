#!/usr/bin/env bash
# The checks of the Debian package and the desktop files, one per CTest test:
#   check_package.sh build CPACK_CONFIG DIR   builds the package into DIR and unpacks it into DIR/root
#   check_package.sh contents DIR FORMS       the package holds what it should and nothing else
#   check_package.sh calc DIR                 the unpacked tarnivo-calc answers a problem
#   check_package.sh window DIR               the unpacked tarnivo opens its window (on Xvfb)
#   check_package.sh lintian DIR              lintian finds no errors
#   check_package.sh manpage PAGE WORD...     man renders PAGE without warnings, naming each WORD
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

the_package() {
    local debs=("$1"/tarnivo_*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one tarnivo_*.deb in $1"
    echo "${debs[0]}"
}

cmd_build() {
    local config=$1 dir=$2
    rm -rf "$dir"
    mkdir -p "$dir"
    cpack -G DEB --config "$config" -B "$dir"
    dpkg-deb -x "$(the_package "$dir")" "$dir/root"
}

cmd_contents() {
    local deb
    deb=$(the_package "$1")
    local expected=(
        ./usr/bin/tarnivo
        ./usr/bin/tarnivo-calc
        ./usr/lib/tarnivo/libtarnivo-keyring.so
        ./usr/lib/tarnivo/libtarnivo-speech.so
        ./usr/share/applications/org.tarnivo.Tarnivo.desktop
        ./usr/share/doc/tarnivo/changelog.Debian.gz
        ./usr/share/doc/tarnivo/copyright
        ./usr/share/man/man1/tarnivo-calc.1.gz
        ./usr/share/man/man1/tarnivo.1.gz
        ./usr/share/metainfo/org.tarnivo.Tarnivo.metainfo.xml
    )
    for size in 16 22 24 32 48 64 128 256 512; do
        expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/tarnivo.png")
    done
    # Every form of the source tree.
    for form in "$2"/*.ui; do
        expected+=("./usr/share/tarnivo/ui/$(basename "$form")")
    done
    local listed
    listed=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort)
    local want
    want=$(printf '%s\n' "${expected[@]}" | sort)
    if [ "$listed" != "$want" ]; then
        diff <(echo "$want") <(echo "$listed") >&2 || true
        fail "the package's files differ from the expected list (< expected, > packaged)"
    fi
    # Every icon has the size its folder names.
    for size in 16 22 24 32 48 64 128 256 512; do
        local png="$1/root/usr/share/icons/hicolor/${size}x${size}/apps/tarnivo.png"
        [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "$png is not ${size}x${size}"
    done
    # dpkg-shlibdeps found the libraries, and the Bengali font is asked for.
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    for lib in libqt5widgets5 libqt5keychain1 libgmp10 libicu libportaudio2 libflac libcurl4 'fonts-beng | fonts-noto-core'; do
        [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib"
    done
}

cmd_calc() {
    local out
    out=$("$1/root/usr/bin/tarnivo-calc" "দুই যোগ তিন")
    [ "$out" = "২+৩=৫" ] || fail "tarnivo-calc answered '$out'"
}

# Started on a virtual display, the window program shows the main window with the title of
# its form; without the forms it would show the form error box instead.
cmd_window() {
    local root=$1/root
    local form=$root/usr/share/tarnivo/ui/mainWindow.ui
    local title
    title=$(grep -A1 '<property name="windowTitle">' "$form" | sed -n 's:.*<string>\(.*\)</string>.*:\1:p')
    [ -n "$title" ] || fail "no window title in $form"
    local scratch
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' RETURN
    XDG_CONFIG_HOME=$scratch/config HOME=$scratch QT_QPA_PLATFORM=xcb \
        xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
        "$0" >"$1/out.txt" 2>&1 &
        pid=$!
        for _ in $(seq 1 300); do
            if xwininfo -root -tree | grep -q "Form Error"; then
                kill $pid; wait $pid 2>/dev/null
                echo "the form error box opened" >&2
                exit 1
            fi
            if xwininfo -root -tree | grep -qF "\"$2\":"; then
                kill $pid; wait $pid 2>/dev/null
                exit 0
            fi
            if ! kill -0 $pid 2>/dev/null; then
                echo "the program ended by itself" >&2
                exit 1
            fi
            sleep 0.1
        done
        kill $pid; wait $pid 2>/dev/null
        echo "no main window within 30 seconds" >&2
        exit 1' "$root/usr/bin/tarnivo" "$scratch" "$title" || {
        cat "$scratch/out.txt" >&2
        fail "the unpacked tarnivo did not show its main window"
    }
}

cmd_lintian() {
    local report
    report=$(lintian --no-tag-display-limit "$(the_package "$1")" || true)
    echo "$report"
    if grep -q '^E:' <<<"$report"; then
        fail "lintian reports errors"
    fi
}

cmd_manpage() {
    local page=$1
    shift
    local text warnings
    warnings=$(mktemp)
    trap 'rm -f "$warnings"' RETURN
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>"$warnings")
    [ ! -s "$warnings" ] || {
        cat "$warnings" >&2
        fail "man warns about $page"
    }
    for word in "$@"; do
        grep -qF -- "$word" <<<"$text" || fail "$page does not mention $word"
    done
}

command=$1
shift
"cmd_$command" "$@"
