# What the desktop window tests share, sourced twice by each of them.
#
# Outside, in the test itself: `new_work_folder` sets `work`, a fresh folder
# removed when the test ends; `in_virtual_x SCRIPT ARGS...` runs the test's
# inner bash script under a virtual X server of its own, and
# `in_virtual_x_showing LOG SCRIPT ARGS...` also prints the game's output in
# LOG when it fails. Both export WINDOW_HARNESS, this file's path.
#
# Inside, in the inner script: `source "$WINDOW_HARNESS"`, set `name` (the
# start of every message) and `log` (the game's output file), start the game
# in the background, set `pid`, then `find_window` (sets `wid`), `waitlog`,
# `clickuntil` and at the end `close_window` or `wait_end`.
#
# The window is found by its title, "Zimbarelle".

WINDOW_HARNESS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/window_harness.sh
export WINDOW_HARNESS

# The game's window program keeps memory at exit that is not its own (the
# display stack: SDL's D-Bus connection, the GL driver), so leak checks stay
# off under the sanitizer build; the headless tests check the hosts' own code
# for leaks.
case ":${ASAN_OPTIONS:-}:" in
*:detect_leaks=0:*) ;;
*) export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ;;
esac

new_work_folder() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}

in_virtual_x() {
    xvfb-run -a -s "-screen 0 1280x1024x24" bash "$@"
}

in_virtual_x_showing() {
    local output=$1 status=0
    shift
    in_virtual_x "$@" || status=$?
    if [ $status -ne 0 ]; then
        echo "--- the game's output:"
        cat "$output"
        return 1
    fi
}

# Waits up to 10 s for the game's window; sets `wid`. Without one the game
# ($pid) is ended and the call fails.
find_window() {
    wid=""
    for _ in $(seq 100); do
        wid=$(xdotool search --name '^Zimbarelle$' 2>/dev/null | head -1 || true)
        [ -n "$wid" ] && return 0
        sleep 0.1
    done
    echo "$name: no window appeared"
    kill "$pid"
    return 1
}

# Waits up to $2 seconds (default 10) until the game's output has $1.
waitlog() {
    for _ in $(seq $((${2:-10} * 20))); do
        grep -qF -- "$1" "$log" && return 0
        sleep 0.05
    done
    echo "$name: the trace never showed '$1'"
    return 1
}

# Clicks the window point ($1, $2) until the game's output shows $3: a screen
# takes clicks only once it has finished appearing.
clickuntil() {
    for _ in $(seq 60); do
        xdotool mousemove --window "$wid" "$1" "$2" click 1
        for _ in $(seq 10); do
            grep -qF -- "$3" "$log" && return 0
            sleep 0.05
        done
    done
    echo "$name: clicking ($1, $2) never brought '$3'"
    return 1
}

# Waits up to 5 s for the game ($pid) to end once it was told to, and
# fails unless it ended with status 0; `status` is its exit status, 124 when
# it did not end (it is then killed and $1 says what was expected).
wait_end() {
    status=124
    for _ in $(seq 100); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            status=$?
            break
        fi
        sleep 0.05
    done
    if [ $status -eq 124 ]; then
        echo "$name: ${1:-the process did not end}"
        kill -9 "$pid"
    fi
    [ $status -eq 0 ] || { echo "$name: exit status $status"; return 1; }
}

# Closes the window with the close helper $1 and waits for the game to end,
# as `wait_end`.
close_window() {
    "$1" "$wid"
    wait_end "the window closed but the process did not end"
}
