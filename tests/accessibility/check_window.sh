#!/usr/bin/env bash
# Starts the utility under Xvfb in a scratch directory of its own, reads its
# window over AT-SPI as a screen reader would, and checks what a screen-reader
# user hears: every line of the expected file, an extended regular expression,
# must match a line heard.
# usage: check_window.sh <program> <expected-lines-file> [<sim-netns script> <simulator>]
# Without the third argument the link polls loopback, where no board answers;
# with it, a simulated board in a network namespace of the test's own answers.
set -euo pipefail
program="$(realpath "$1")"
expected="$(realpath "$2")"
sim_netns="${3:-}"
simulator="${4:-}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
a11y_bus="$here/../../scripts/a11y-bus"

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
namespace=zavk-a11y
cleanup() {
    [ -n "$sim_netns" ] && "$sim_netns" down --name "$namespace" >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
port="$(/usr/bin/python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("", 0)); print(s.getsockname()[1])')"
board=127.0.0.1
if [ -n "$sim_netns" ]; then
    set +e
    "$sim_netns" up --name "$namespace" --net 202 --log "$work/sim.log" --sim "$simulator" -- \
        --port "$port" --firmware 2.5 --rate 1:500 --rate 8:-500 >"$work/sim-up.txt" 2>&1
    status=$?
    set -e
    if [ $status -eq 77 ]; then
        echo "SKIP: no network namespace for the simulated board: $(cat "$work/sim-up.txt")"
        exit 77
    fi
    [ $status -eq 0 ] || { cat "$work/sim-up.txt"; exit 1; }
    board=10.201.202.2
fi
cat >"$work/ZAVK_Quad_Encoder.ini" <<INI
[Network]
    ALT_IP_Address = '$board'
    ALT_IP_PORT    = $port
[EndBlock]
[End]
INI

cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$A11Y_BUS" || exit 1
"$PROGRAM" 2>"$ERRORS/program.txt" &
app=$!
/usr/bin/python3 "$HERE/read_window.py" ZAVK_Encoder_Config 1.5
status=$?
kill -0 "$app" 2>/dev/null || echo "the program had ended" >&2
kill "$app" 2>/dev/null
wait "$app" 2>/dev/null
exit $status
SESSION
chmod +x "$work/session.sh"

cd "$work"
status=0
PROGRAM="$program" HERE="$here" A11Y_BUS="$a11y_bus" ERRORS="$work" \
    xvfb-run -a -s "-screen 0 1280x800x24" \
    dbus-run-session -- "$work/session.sh" >"$work/heard.txt" 2>"$work/errors.txt" || status=$?
if [ $status -ne 0 ]; then
    echo "--- the session ended with status $status; its errors ---"
    cat "$work/errors.txt"
    echo "--- the program's errors ---"
    cat "$work/program.txt" 2>/dev/null || true
    exit 1
fi

# shellcheck source=heard.sh
. "$here/heard.sh"
if ! all_heard "$expected" "$work/heard.txt"; then
    echo "--- what the screen reader heard ---"
    cat "$work/heard.txt"
    exit 1
fi
echo "screen reader heard every expected line"
