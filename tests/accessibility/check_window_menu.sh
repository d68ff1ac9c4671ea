#!/usr/bin/env bash
# The window menu from the keyboard on a real X display, with no window
# manager or under openbox, which keeps Alt+Space for its own menu: each way
# in opens the menu, an entry's mnemonic opens its window, and a screen
# reader then reads the statistics window.
# usage: check_window_menu.sh <program> <expected-lines-file> none|openbox
set -euo pipefail
program="$(realpath "$1")"
expected="$(realpath "$2")"
wm="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
a11y_bus="$here/../../scripts/a11y-bus"

for tool in xvfb-run xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
if [ "$wm" != none ] && ! command -v "$wm" >/dev/null; then
    echo "SKIP: $wm is not installed"
    exit 77
fi
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: python3-pyatspi is not installed"
    exit 77
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
port="$(/usr/bin/python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("", 0)); print(s.getsockname()[1])')"
cat >"$work/ZAVK_Quad_Encoder.ini" <<INI
[Network]
    ALT_IP_Address = '127.0.0.1'
    ALT_IP_PORT    = $port
[EndBlock]
[End]
INI

# Without a window manager Alt+Space is ours; under one, the context-menu keys.
if [ "$wm" = none ]; then
    ways="alt+space:s:Link Statistics;shift+F10:p:Plot Counts"
else
    ways="Menu:s:Link Statistics;shift+F10:p:Plot Counts"
fi

cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -u
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$A11Y_BUS" || exit 1
[ "$WM" != none ] && { "$WM" >/dev/null 2>&1 & sleep 1; }
"$PROGRAM" &
app=$!
status=0
main="$(timeout 20 xdotool search --sync --name '^Vexo-Quad Encoder/Decoder' | head -1)"
if [ -z "$main" ]; then
    echo "FAIL: the main window did not appear"
    status=1
fi
IFS=';' read -ra list <<<"$WAYS"
for way in "${list[@]}"; do
    [ $status -eq 0 ] || break
    keys="${way%%:*}"; rest="${way#*:}"; mnemonic="${rest%%:*}"; title="${rest#*:}"
    # On a loaded machine the menu may open after the mnemonic was typed:
    # then the menu is closed and the way tried again.
    opened=1
    for _attempt in 1 2 3; do
        if [ "$WM" = none ]; then
            xdotool windowfocus --sync "$main"
        else
            # The window opened before may still be taking the focus: ask
            # until the main window has it.
            for _ in $(seq 20); do
                xdotool windowactivate --sync "$main" 2>/dev/null
                [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ] && break
                sleep 0.2
            done
        fi
        sleep 0.3
        xdotool key "$keys"
        sleep 1.5 # the menu's time to open, sanitizer build included
        xdotool key "$mnemonic"
        # Asked again and again rather than waited for: a search that meets
        # a window closing under it (the menu) ends with an X error.
        for _ in $(seq 25); do
            xdotool search --name "^$title\$" >/dev/null 2>&1 && { opened=0; break; }
            sleep 0.2
        done
        [ $opened -eq 0 ] && break
        xdotool key Escape
    done
    if [ $opened -eq 0 ]; then
        echo "heard: $keys then $mnemonic opened $title"
    else
        echo "FAIL: $keys then $mnemonic did not open $title"
        status=1
    fi
done
if [ $status -eq 0 ]; then
    /usr/bin/python3 "$HERE/read_window.py" ZAVK_Encoder_Config 1.0 || status=1
fi
kill "$app" 2>/dev/null
wait "$app" 2>/dev/null
exit $status
SESSION
chmod +x "$work/session.sh"

cd "$work"
status=0
PROGRAM="$program" HERE="$here" A11Y_BUS="$a11y_bus" WM="$wm" WAYS="$ways" xvfb-run -a -s "-screen 0 1280x1000x24" \
    dbus-run-session -- "$work/session.sh" >"$work/heard.txt" 2>"$work/errors.txt" || status=$?

# shellcheck source=heard.sh
. "$here/heard.sh"
heard=0
all_heard "$expected" "$work/heard.txt" || heard=1
if [ $status -ne 0 ] || [ $heard -ne 0 ]; then
    echo "--- what the session heard ---"
    cat "$work/heard.txt"
    echo "--- what it said on standard error ---"
    cat "$work/errors.txt"
    exit 1
fi
echo "every way into the window menu worked, and the screen reader heard every expected line"
