# The windows as a screen reader reads them: the clock, Preferences, the alarm dialog, both
# selectors, the search progress dialog, About and help, through the accessibility bus of a private
# session bus; see accessible_tree.py for what is checked.
# SPDX-License-Identifier: MIT
clock=$1
probe=$2
. "$(dirname "$0")/lib.sh"
start_display
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Debian's Python, which has the bus's client module, whatever python3 comes first in PATH.
dbus-run-session -- sh -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    /usr/bin/python3 "$@"
    result=$?
    kill "$launcher" 2>/dev/null
    exit $result' sh "$(dirname "$0")/accessible_tree.py" "$clock" "$probe" "$work" \
    >"$work/tree.log" 2>&1 || {
    cat "$work/tree.log"
    fail "the accessible tree is not as it should be"
}
# The trees as read, for whoever looks at the test's output.
grep -v '^dbus-daemon\|^SpiRegistry' "$work/tree.log"
