# Helpers shared by the packaging checks; sourced by the scripts here.
# ctest treats exit code 77 as "skipped" (SKIP_RETURN_CODE).

pkg_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

pkg_skip() {
    echo "SKIP: $*"
    exit 77
}

# pkg_need TOOL DEBIAN_PACKAGE: fail with the package to install if TOOL is missing.
pkg_need() {
    command -v "$1" >/dev/null 2>&1 || pkg_fail "$1 not found; install the Debian package $2"
}

# pkg_runs BINARY LOG: starts BINARY on Qt's offscreen platform and checks it is
# still running two seconds later (a missing library, plugin or resource ends
# it at once), then stops it.
pkg_runs() {
    local binary=$1 log=$2 pid i
    QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS=disabled: "$binary" >"$log" 2>&1 &
    pid=$!
    for ((i = 0; i < 20; i++)); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            local code=$?
            cat "$log" >&2
            pkg_fail "$binary exited with code $code within two seconds of starting"
        fi
        sleep 0.1
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    echo "$binary started and kept running"
}
