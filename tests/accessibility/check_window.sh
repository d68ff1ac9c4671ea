#!/usr/bin/env bash
# Starts the utility under Xvfb in a scratch directory whose settings keep the
# link on loopback, reads its window over AT-SPI as a screen reader would, and
# checks what a screen-reader user hears.
# usage: check_window.sh <program> <expected-lines-file>
set -euo pipefail
program="$1"
expected="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

for tool in xvfb-run dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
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

cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>/dev/null &
sleep 1
"$PROGRAM" 2>/dev/null &
app=$!
/usr/bin/python3 "$HERE/read_window.py" ZAVK_Encoder_Config 1.5
status=$?
kill "$app" 2>/dev/null
wait "$app" 2>/dev/null
exit $status
SESSION
chmod +x "$work/session.sh"

cd "$work"
PROGRAM="$program" HERE="$here" xvfb-run -a -s "-screen 0 1280x800x24" \
    dbus-run-session -- "$work/session.sh" >"$work/heard.txt" 2>/dev/null

missing=0
while IFS= read -r line; do
    [ -z "$line" ] && continue
    if ! grep -qF -- "$line" "$work/heard.txt"; then
        echo "not heard: $line"
        missing=1
    fi
done <"$expected"
if [ $missing -ne 0 ]; then
    echo "--- what the screen reader heard ---"
    cat "$work/heard.txt"
    exit 1
fi
echo "screen reader heard every expected line"
