#!/usr/bin/env bash
# The checks of the Windows installer, one per CTest test:
#   check_installer.sh version SETUP PROGRAM WINDRES
#       the setup program's version resource says what the program's does, as "Tarnivo Setup"
#   check_installer.sh install SETUP STAGE FORM VERSION
#       under a throw-away wine prefix on a virtual display: installs silently, finds the files
#       of STAGE (the installer's tree), the Start-menu entries and the uninstall key, runs
#       tarnivo-calc.exe, its speech module and Tarnivo.exe (whose window has FORM's title) from
#       the install folder, uninstalls silently and finds all of it gone but the user's settings;
#       then installs again and finds that uninstalling leaves a file the user put there.
# TARNIVO_INSTALLER_SCREENSHOT=FILE saves a picture of the installed program's window.
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null ||
            fail "$tool is not installed (scripts/build-windows-deps installs it)"
    done
}

# The value of one string of a version resource, as windres writes it.
rc_value() {
    sed -n "s/^ *VALUE \"$1\", \"\(.*\)\"\$/\1/p" <<<"$2" | head -n 1
}

cmd_version() {
    local setup=$1 program=$2 windres=$3
    [ -f "$setup" ] || fail "no installer at $setup"
    local ours theirs
    ours=$("$windres" -i "$setup" -O rc) || fail "$windres could not read the resources of $setup"
    theirs=$("$windres" -i "$program" -O rc) || fail "$windres could not read the resources of $program"
    grep -q VERSIONINFO <<<"$ours" || fail "$setup has no version resource"
    local problems=() key
    for key in ProductName CompanyName LegalCopyright FileVersion ProductVersion; do
        local want got
        want=$(rc_value "$key" "$theirs")
        got=$(rc_value "$key" "$ours")
        [ -n "$want" ] || problems+=("$program has no $key")
        [ "$got" = "$want" ] || problems+=("$key is '$got', the program's is '$want'")
    done
    [ "$(rc_value FileDescription "$ours")" = "Tarnivo Setup" ] ||
        problems+=("FileDescription is '$(rc_value FileDescription "$ours")', not 'Tarnivo Setup'")
    local line
    for line in FILEVERSION PRODUCTVERSION; do
        local want got
        want=$(grep -m1 "^ *$line " <<<"$theirs" || true)
        got=$(grep -m1 "^ *$line " <<<"$ours" || true)
        [ -n "$got" ] && [ "$got" = "$want" ] ||
            problems+=("the setup's $line is '$got', the program's '$want'")
    done
    if [ ${#problems[@]} -gt 0 ]; then
        printf '  %s\n' "${problems[@]}" >&2
        fail "the version resource of $setup does not agree with the program's"
    fi
}

cmd_install() {
    local setup=$1 stage=$2 form=$3 version=$4
    [ -f "$setup" ] || fail "no installer at $setup"
    [ -d "$stage" ] || fail "no installer tree at $stage"
    [ -f "$form" ] || fail "no form at $form"
    # The checks run in the prefix's C: folder.
    setup=$(realpath "$setup") stage=$(realpath "$stage") form=$(realpath "$form")
    need_tools wine wineboot wineserver winepath xvfb-run xwininfo perl
    local scratch
    scratch=$(mktemp -d)
    export WINEPREFIX=$scratch/prefix
    # Only this prefix's wine processes are ended, and nothing of wine lands in the real home.
    # shellcheck disable=SC2064 # the folder is named now: $scratch is gone when the trap runs
    trap "wineserver -k 2>/dev/null || true; rm -rf $(printf %q "$scratch")" EXIT
    mkdir -p "$scratch/home"
    export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config
    export XDG_DATA_HOME=$scratch/home/.local/share
    # No Mono or Gecko download prompts, no Linux menu entries for the shortcuts.
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
    export LANG=C.UTF-8 LC_ALL=C.UTF-8
    export TARNIVO_PROBE_HOST=${TARNIVO_PROBE_HOST:-127.0.0.1}
    export TARNIVO_PROBE_PORT=${TARNIVO_PROBE_PORT:-9}
    export TARNIVO_SPEECH_URL=${TARNIVO_SPEECH_URL:-http://127.0.0.1:9/speech-api/v2/recognize}
    export TARNIVO_KEYRING=none
    # The installed programs find their DLLs in the install folder, not in the sysroot.
    unset WINEPATH
    xvfb-run -a -s "-screen 0 1280x800x24" "$0" on_display "$setup" "$stage" "$form" "$version"
}

# A WAV file of 3 seconds of faint noise, a second of tone and 3 seconds of faint noise: enough
# for tarnivo-calc --audio to measure the background, find the "speech" and send it.
write_sound() {
    perl -e '
        my $rate = 16000; my @s;
        srand(1);
        push @s, int(rand(200)) - 100 for 1 .. 3 * $rate;
        push @s, int(8000 * sin(2 * 3.14159265 * 440 * $_ / $rate)) for 1 .. $rate;
        push @s, int(rand(200)) - 100 for 1 .. 3 * $rate;
        my $data = pack("s<*", @s);
        print "RIFF", pack("V", 36 + length $data), "WAVEfmt ",
              pack("VvvVVvv", 16, 1, 1, $rate, 2 * $rate, 2, 16), "data", pack("V", length $data),
              $data;' >"$1"
}

# The uninstall key's values as NAME|TYPE|VALUE lines.
uninstall_values() {
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnivo' 2>/dev/null |
        tr -d '\r' | sed -n 's/^    \([^ ]*\)    \(REG_[A-Z_]*\)    \(.*\)$/\1|\2|\3/p'
}

files_under() {
    (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
}

# Runs the uninstaller as a user would. It copies itself to the temp folder, starts that copy
# and returns at once; the copy is done when the prefix's last process has ended.
uninstall() {
    wine 'C:\Program Files\Tarnivo\Uninstall.exe' /S || fail "the uninstaller failed (exit status $?)"
    timeout 300 wineserver -w || fail "the uninstaller did not end within 5 minutes"
}

# Starts the installed Tarnivo.exe, waits for its main window, checks it stays up 3 seconds.
window_check() {
    local title=$1 out=$2
    (unset QT_QPA_PLATFORM; exec wine 'C:\Program Files\Tarnivo\Tarnivo.exe') >"$out" 2>&1 &
    local pid=$! shown=0 _
    for _ in $(seq 1 600); do
        if xwininfo -root -tree | grep -q "Form Error"; then
            break
        fi
        if xwininfo -root -tree | grep -qF "\"$title\":"; then
            shown=1
            break
        fi
        kill -0 $pid 2>/dev/null || break
        sleep 0.1
    done
    if [ $shown = 0 ]; then
        xwininfo -root -tree | grep '"' >&2 || true
        cat "$out" >&2
        kill $pid 2>/dev/null || true
        if ! kill -0 $pid 2>/dev/null; then
            fail "the installed Tarnivo.exe ended without showing its main window \"$title\""
        fi
        fail "the installed Tarnivo.exe showed no main window \"$title\" within 60 seconds" \
            "(its windows are listed above: a small one named Tarnivo is an error box)"
    fi
    sleep 3
    kill -0 $pid 2>/dev/null || {
        cat "$out" >&2
        fail "the installed Tarnivo.exe ended by itself within 3 seconds of showing its window"
    }
    if [ -n "${TARNIVO_INSTALLER_SCREENSHOT:-}" ]; then
        import -window root "$TARNIVO_INSTALLER_SCREENSHOT"
        echo "window picture in $TARNIVO_INSTALLER_SCREENSHOT"
    fi
    kill $pid
    wait $pid 2>/dev/null || true
    wineserver -w
}

cmd_on_display() {
    local setup=$1 stage=$2 form=$3 version=$4
    local title
    title=$(grep -A1 '<property name="windowTitle">' "$form" | sed -n 's:.*<string>\(.*\)</string>.*:\1:p')
    [ -n "$title" ] || fail "no window title in $form"
    local started=$SECONDS
    echo "== a new wine prefix in $WINEPREFIX"
    wineboot -i
    wineserver -w
    local c=$WINEPREFIX/drive_c
    local instdir="$c/Program Files/Tarnivo"
    local menu="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tarnivo"
    cp "$setup" "$c/tarnivo-setup.exe"
    write_sound "$c/speech.wav"
    # Without the Z: drive (the whole Linux file system) the installed programs see nothing of
    # the build tree or the sysroot: all they load comes from the install folder or from wine.
    rm "$WINEPREFIX/dosdevices/z:"
    cd "$c"

    echo "== installing ($((SECONDS - started)) s)"
    wine 'C:\tarnivo-setup.exe' /S || fail "the installer failed (exit status $?)"
    [ -d "$instdir" ] || fail "the installer made no folder $instdir"

    # The install folder holds the installer's tree, byte for byte, and the uninstaller.
    local want got
    want=$( (files_under "$stage"; echo Uninstall.exe) | LC_ALL=C sort)
    got=$(files_under "$instdir")
    if [ "$got" != "$want" ]; then
        diff <(echo "$want") <(echo "$got") >&2 || true
        fail "the install folder's files differ from the installer's tree (< missing, > unexpected)"
    fi
    local file
    while read -r file; do
        cmp -s "$stage/$file" "$instdir/$file" || fail "the installed $file differs from the installer's"
    done < <(files_under "$stage")
    # And the tree has what the programs need, whatever the DLL walk found.
    local missing=() path
    for path in Tarnivo.exe tarnivo-calc.exe libtarnivo-speech.dll platforms/qwindows.dll \
        styles/qwindowsvistastyle.dll Qt5Core.dll Qt5Gui.dll Qt5Widgets.dll 'icuuc*.dll' \
        'icudt*.dll' libcurl-4.dll libportaudio-2.dll libstdc++-6.dll libgcc_s_seh-1.dll \
        libwinpthread-1.dll licences/FONT-LICENSE.txt licences/Qt-LGPL-3.0.txt Uninstall.exe; do
        compgen -G "$instdir/$path" >/dev/null || missing+=("$path")
    done
    [ ${#missing[@]} -eq 0 ] || fail "the install folder lacks: ${missing[*]}"

    # The Start-menu entries, for all users, each pointing at its program.
    local link target
    for link in "Tarnivo.lnk|Tarnivo.exe" "Uninstall Tarnivo.lnk|Uninstall.exe"; do
        target=${link#*|}
        link=${link%|*}
        if [ ! -f "$menu/$link" ]; then
            find "$c" -iname '*.lnk' -path '*Tarnivo*' >&2 || true
            fail "no Start-menu entry $menu/$link"
        fi
        grep -qaF "$target" "$menu/$link" || fail "the Start-menu entry $link does not lead to $target"
    done

    # The Add/Remove Programs entry.
    local values
    values=$(uninstall_values)
    [ -n "$values" ] ||
        fail 'no uninstall key HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnivo'
    local kib
    kib=$(find "$stage" -type f -printf '%s\n' | awk '{ s += $1 } END { printf "%d", (s + 1023) / 1024 }')
    local expected=(
        "DisplayName|REG_SZ|Tarnivo"
        "DisplayVersion|REG_SZ|$version"
        "Publisher|REG_SZ|The Tarnivo team"
        'UninstallString|REG_SZ|"C:\Program Files\Tarnivo\Uninstall.exe"'
        'DisplayIcon|REG_SZ|C:\Program Files\Tarnivo\Tarnivo.exe,0'
        'InstallLocation|REG_SZ|C:\Program Files\Tarnivo'
        "NoModify|REG_DWORD|0x1"
        "NoRepair|REG_DWORD|0x1"
        "EstimatedSize|REG_DWORD|$(printf '0x%x' "$kib")"
    )
    local entry wrong=()
    for entry in "${expected[@]}"; do
        grep -qxF -- "$entry" <<<"$values" || wrong+=("$entry")
    done
    if [ ${#wrong[@]} -gt 0 ]; then
        echo "the key holds:" >&2
        echo "$values" >&2
        fail "the uninstall key lacks these values (name|type|value): ${wrong[*]}"
    fi

    echo "== running the installed programs ($((SECONDS - started)) s)"
    local out
    out=$(wine 'C:\Program Files\Tarnivo\tarnivo-calc.exe' "দুই যোগ তিন" 2>&1) ||
        fail "the installed tarnivo-calc.exe failed: $out"
    [ "$out" = "২+৩=৫" ] || fail "the installed tarnivo-calc.exe answered '$out', not '২+৩=৫'"
    # The speech module loads from the install folder and gets as far as the (absent) service.
    out=$(wine 'C:\Program Files\Tarnivo\tarnivo-calc.exe' --audio 'C:\speech.wav' 2>&1) || true
    if grep -q "could not be loaded" <<<"$out" ||
        ! grep -q "The speech service could not be reached" <<<"$out"; then
        echo "$out" >&2
        fail "the installed tarnivo-calc.exe --audio did not get through its speech module to the service"
    fi
    window_check "$title" "$WINEPREFIX/window.txt"

    # The user's settings, which the uninstaller leaves alone.
    local appdata
    appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')")
    appdata=${appdata%/}/Tarnivo
    mkdir -p "$appdata/Settings"
    echo '{"limit": 12, "bangla": false}' >"$appdata/Settings/settings.json"
    local settings_before
    settings_before=$(cd "$appdata" && find . -type f -exec sha256sum {} + | LC_ALL=C sort)

    echo "== uninstalling ($((SECONDS - started)) s)"
    uninstall
    if [ -e "$instdir" ]; then
        find "$instdir" >&2
        fail "the uninstaller left the install folder $instdir"
    fi
    [ ! -e "$menu" ] || fail "the uninstaller left the Start-menu folder $menu"
    [ -z "$(uninstall_values)" ] || fail "the uninstaller left the uninstall key"
    local settings_after
    settings_after=$(cd "$appdata" 2>/dev/null && find . -type f -exec sha256sum {} + | LC_ALL=C sort) || true
    [ "$settings_after" = "$settings_before" ] ||
        fail "the uninstaller changed the user's settings in $appdata" \
            "(before: $settings_before; after: ${settings_after:-nothing})"

    echo "== installing again, with a file of the user's in the folder ($((SECONDS - started)) s)"
    wine 'C:\tarnivo-setup.exe' /S || fail "the second install failed (exit status $?)"
    echo "2 + 3" >"$instdir/notes.txt"
    uninstall
    got=$(files_under "$instdir" 2>/dev/null || true)
    [ "$got" = "notes.txt" ] ||
        fail "after uninstalling, the install folder should hold just the user's notes.txt;" \
            "it holds: ${got:-nothing}"
    echo "== done in $((SECONDS - started)) s"
}

command=$1
shift
"cmd_$command" "$@"
