# Sourced by the scripts that run Windows programs under Wine: finds the Wine
# loader ($wine) and server ($wineserver), starts an X server on a display
# nobody uses and makes a fresh private prefix in a folder of its own ($work),
# all of it ended and removed when the script exits.

find_tool() {
    for candidate in "$@"; do
        if [ -x "$candidate" ]; then echo "$candidate"; return 0; fi
        found="$(command -v "$candidate" 2>/dev/null)" && { echo "$found"; return 0; }
    done
    return 1
}
wine="$(find_tool /usr/lib/wine/wine64 wine64 wine)" || { echo "no Wine loader found" >&2; exit 2; }
wineserver="$(find_tool /usr/lib/wine/wineserver64 wineserver64 wineserver)" || { echo "no wineserver found" >&2; exit 2; }

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    WINEPREFIX="$work/prefix" "$wineserver" -k 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb picks the display and tells us.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

# A sound device that takes whatever is played and discards it: without a
# sound card the program's sounds still play (and PlaySound succeeds).
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$work/asound.conf"
export ALSA_CONFIG_PATH="/usr/share/alsa/alsa.conf:$work/asound.conf"

# Without a window manager, Wine waits two seconds for each window it hides
# unless it manages the windows itself. No Mono or Gecko install dialogs.
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
timeout 120 "$wine" wineboot --init </dev/null >/dev/null 2>&1
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
# The server stays up between the programs.
"$wineserver" -p
