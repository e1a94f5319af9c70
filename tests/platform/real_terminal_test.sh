#!/bin/bash
# Plays the real binary inside tmux: the screen is cleared where the game
# clears it, a pause waits for one key and goes on after it, and the terminal
# is back in its normal mode after the game ends, also after Ctrl-C during a
# pause. Skipped (status 77) where tmux is missing.
set -u
game=$(readlink -f "$1")
content=$(readlink -f "$2")
if ! command -v tmux >/dev/null; then
    echo "SKIPPED: tmux is not installed (apt-get install tmux to run this test)"
    exit 77
fi
dir=$(mktemp -d)
socket="$dir/tmux.sock"
session=vk
# The tmux server must not inherit the test runner's pipes.
tm() { tmux -S "$socket" "$@" </dev/null 2>>"$dir/tmux.err"; }
cleanup() { tm kill-server 2>/dev/null; rm -rf "$dir"; }
export TERM=${TERM:-xterm}
trap cleanup EXIT
cp "$content" "$dir/vkDatabase.sqlite"

fail() { echo "FAIL: $*"; echo "--- screen ---"; screen; echo "--- tmux ---"; cat "$dir/tmux.err"; exit 1; }
screen() { tm capture-pane -p -t "$session" 2>/dev/null; }
wait_for() {  # text [seconds]
    local limit=$(( ${2:-30} * 10 ))
    for ((i = 0; i < limit; i++)); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    return 1
}
keys() { tm send-keys -t "$session" "$@"; }

# The shell inside tmux runs the game, then reports its exit status and the
# terminal's mode afterwards.
start() {
    echo "starting the game: $1"
    tm kill-server 2>/dev/null || true
    # A freshly started tmux server sometimes dies at once under a test
    # runner; try a few times before giving up.
    for attempt in 1 2 3 4 5; do
        tm -f /dev/null new-session -d -s "$session" -x 100 -y 40 \
            "cd '$dir' && '$game'; echo \"EXIT=\$?\"; stty -a | tr ' ' '\n' | grep -E '^-?(icanon|echo)\$' | tr '\n' ' '; echo MODE-END; sleep 60" \
            && tm has-session -t "$session" && break
        sleep 0.5
    done
    wait_for "3) Quit" || fail "start menu not shown"
}

check_normal_mode() {
    wait_for "MODE-END" || fail "game did not end"
    screen | grep -q -- "-icanon" && fail "terminal left in non-canonical mode"
    screen | grep -q -- "-echo " && fail "terminal left without echo"
    screen | grep -q "icanon" || fail "terminal mode not reported"
}

# 1. "Continue Game" without a save: the screen is cleared, the message is
#    shown with a pause that waits; one key goes on to a cleared start menu.
start "continue without a save"
keys 2 Enter
wait_for "Press any key to continue" || fail "no pause after the missing-save message"
screen | grep -qF "1) New Game" && fail "screen was not cleared before the message"
sleep 0.5
screen | grep -qF "1) New Game" && fail "the pause did not wait for a key"
keys x
wait_for "1) New Game" || fail "the pause did not go on after a key"
screen | grep -qF "Press any key" && fail "screen was not cleared after the pause"

# 2. Quit: one pause, then the game ends with status 0 and a normal terminal.
keys 3 Enter
wait_for "Press any key to continue" || fail "no pause at quit"
keys q
wait_for "EXIT=0" || fail "game did not end with status 0"
check_normal_mode

# 3. Ctrl-C during a pause: the game stops and the terminal is restored.
start "ctrl-c in a pause"
keys 3 Enter
wait_for "Press any key to continue" || fail "no pause at quit"
keys C-c
wait_for "EXIT=130" || fail "Ctrl-C during a pause did not stop the game"
check_normal_mode

echo "real terminal: ok"
