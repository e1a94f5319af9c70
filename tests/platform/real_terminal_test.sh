#!/bin/bash
# Plays the real binary inside tmux: the screen is cleared where the game
# clears it, a pause waits for one whole key press and goes on after it,
# what is typed during timed waits is dropped, an invalid-choice notice stays
# on the screen until a key, no escape sequence reaches a dumb terminal, the
# game works on a narrow screen and shows the whole station list on 80x24,
# a screen taller than the terminal waits under "-- more --" for a key,
# and the terminal is back in its normal mode after the game ends, also after
# Ctrl-C during a pause, and after Ctrl-D at a prompt the shell's next line
# starts on a line of its own. Skipped (status 77) where tmux is missing.
# Usage: real_terminal_test.sh GAME SEEDED_GAME CONTENT_DB
# (SEEDED_GAME is the game wired the same way with a seed from its argument.)
set -u
game=$(readlink -f "$1")
seeded=$(readlink -f "$2")
content=$(readlink -f "$3")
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
[ "$TERM" = dumb ] && export TERM=xterm
trap cleanup EXIT

fail() { echo "FAIL: $*"; echo "--- screen ---"; screen; echo "--- tmux ---"; cat "$dir/tmux.err"; exit 1; }
# The visible screen, with lines the terminal wrapped joined again.
screen() { tm capture-pane -p -J -t "$session" 2>/dev/null; }
shows() { screen | grep -qF -- "$1"; }
wait_for() {  # text [seconds]
    local limit=$(( ${2:-30} * 10 ))
    for ((i = 0; i < limit; i++)); do
        shows "$1" && return 0
        sleep 0.1
    done
    return 1
}
wait_count() {  # text count: until the screen shows the text that many times
    for ((i = 0; i < 300; i++)); do
        [ "$(screen | grep -cF -- "$1")" -ge "$2" ] && return 0
        sleep 0.1
    done
    return 1
}
keys() { tm send-keys -t "$session" "$@"; }

# start DESCRIPTION WIDTH HEIGHT COMMAND: runs the command in a fresh play
# folder inside a new tmux window; the shell there then reports its exit
# status and the terminal's mode. Everything the command writes is recorded
# byte for byte in $dir/raw.out.
start() {
    local what=$1 width=$2 height=$3 command=$4
    echo "starting the game: $what"
    tm kill-server 2>/dev/null || true
    play=$(mktemp -d -p "$dir")
    cp "$content" "$play/vkDatabase.sqlite"
    rm -f "$dir/raw.out"
    # A freshly started tmux server sometimes dies at once under a test
    # runner; try a few times before giving up.
    for attempt in 1 2 3 4 5; do
        tm -f /dev/null new-session -d -s "$session" -x "$width" -y "$height" \
            "cd '$play' && while [ ! -e go ]; do sleep 0.05; done; $command; echo \"EXIT=\$?\"; stty -a | tr ' ' '\n' | grep -E '^-?(icanon|echo)\$' | tr '\n' ' '; echo MODE-END; sleep 60" \
            && tm has-session -t "$session" && break
        sleep 0.5
    done
    tm pipe-pane -o -t "$session" "cat >>'$dir/raw.out'"
    touch "$play/go"
    wait_for "3) Quit" || fail "start menu not shown"
}

check_normal_mode() {
    wait_for "MODE-END" || fail "game did not end"
    shows "-icanon" && fail "terminal left in non-canonical mode"
    shows "-echo " && fail "terminal left without echo"
    shows "icanon" || fail "terminal mode not reported"
}

# Quits from the game menu: one pause, then status 0 and a normal terminal.
quit_from_game_menu() {
    keys 7 Enter
    wait_for "Press any key to continue" || fail "no pause at quit"
    shows "That is not a valid option." && fail "the quit was read as an invalid choice"
    keys q
    wait_for "EXIT=0" || fail "game did not end with status 0"
    check_normal_mode
}

# A new captain with valid choices only, up to the game menu.
new_game() {
    keys 1 Enter
    wait_for "Please enter your name" || fail "no name prompt"
    keys Alice Enter
    wait_for "Choose your starting ship" || fail "no ship list"
    keys 5 Enter
    wait_for "Choose your starting laser" || fail "no laser list"
    keys 3 Enter
    wait_for "Choose your starting missile" || fail "no missile list"
    keys 33 Enter
    wait_for "Choose your starting bomb" || fail "no bomb list"
    keys 102 Enter
    wait_for "7) Quit" || fail "no game menu after the new game"
}

# 1. "Continue Game" without a save: the screen is cleared, the message is
#    shown with a pause that waits; one key goes on to a cleared start menu.
start "continue without a save" 100 40 "'$game'"
keys 2 Enter
wait_for "Press any key to continue" || fail "no pause after the missing-save message"
shows "1) New Game" && fail "screen was not cleared before the message"
sleep 0.5
shows "1) New Game" && fail "the pause did not wait for a key"
keys x
wait_for "1) New Game" || fail "the pause did not go on after a key"
shows "Press any key" && fail "screen was not cleared after the pause"

# 2. Quit: one pause, then the game ends with status 0 and a normal terminal.
keys 3 Enter
wait_for "Press any key to continue" || fail "no pause at quit"
keys q
wait_for "EXIT=0" || fail "game did not end with status 0"
check_normal_mode
grep -qF $'\x1b[2J' "$dir/raw.out" || fail "no clear-screen sequence on a terminal that can clear"

# 3. Ctrl-C during a pause: the game stops and the terminal is restored.
start "ctrl-c in a pause" 100 40 "'$game'"
keys 3 Enter
wait_for "Press any key to continue" || fail "no pause at quit"
keys C-c
wait_for "EXIT=130" || fail "Ctrl-C during a pause did not stop the game"
check_normal_mode

# 4. A pause takes a whole key press: after each save, an arrow key, a
#    function key and a two-byte letter go on to the game menu and leave
#    nothing behind, so 7 then quits.
start "whole keys at a pause" 100 40 "'$game'"
new_game
for key in Left F5 utf8; do
    keys 5 Enter
    wait_for "Player data saved successfully" || fail "the game was not saved"
    wait_for "Press any key to continue" || fail "no pause after the save"
    if [ "$key" = utf8 ]; then tm send-keys -t "$session" -H c3 a9; else keys "$key"; fi
    wait_for "7) Quit" || fail "the $key key did not end the pause"
    shows "Press any key" && fail "the screen was not cleared after the $key key"
done
quit_from_game_menu

# 5. What is typed during the reward table's waits is neither shown nor
#    read: the next menu reads only what is typed after the pause. Seed 1
#    meets a lone frigate on the first planet trip; the retreat succeeds.
start "typing during the reward table" 100 40 "'$seeded' 1"
new_game
keys 1 Enter
wait_for "Please choose one of the following planets" || fail "no planet list"
keys 1 Enter
wait_for "travel to this planet" || fail "no travel question"
keys y Enter
wait_for "Do you wish to target this vessle" || fail "seed 1 met no ship (has the game's roll order changed?)"
keys y Enter
wait_for "4) Retreat" || fail "no pre-battle menu"
keys 4 Enter
wait_for "Reward Name:" || fail "no reward table after the retreat"
keys 2 Enter 9 Enter
wait_for "Press any key to continue" 40 || fail "no pause after the reward table"
shows "Titan Kills: 0 -> 0(+0)" || fail "the reward table was not shown whole"
screen | grep -qxE ' *[29] *' && fail "what was typed during the waits was shown"
keys x
wait_for "7) Quit" || fail "the pause after the reward table did not go on"
shows "That is not a valid option." && fail "what was typed during the waits reached the game menu"
quit_from_game_menu

# 6. An invalid choice stays on the screen until a key is pressed.
start "an invalid choice at the start menu" 100 40 "'$game'"
keys 4 Enter
wait_for "Press any key to continue" || fail "no pause after the invalid choice"
shows "That is not a valid option." || fail "the invalid-choice message is not on the screen"
sleep 0.5
shows "Please enter your name" && fail "the screen went on without a key"
keys x
wait_for "Please enter your name" || fail "the new game did not start after the key"
shows "That is not a valid option." && fail "the screen was not cleared after the key"

# 7. TERM=dumb or unset: no escape sequence at all, the game still plays
#    (a clear shows as an empty line, so the start menu appears twice).
for term in "TERM=dumb" "env -u TERM"; do
    start "$term" 100 40 "$term '$game'"
    keys 2 Enter
    wait_for "Press any key to continue" || fail "$term: no pause after the missing-save message"
    keys x
    wait_count "1) New Game" 2 || fail "$term: the start menu was not shown again"
    keys 3 Enter
    wait_count "Press any key to continue" 2 || fail "$term: no pause at quit"
    keys q
    wait_for "EXIT=0" || fail "$term: game did not end with status 0"
    grep -q $'\x1b' "$dir/raw.out" && fail "$term: the game wrote an escape sequence"
done

# 8. A screen narrower than the menus: lines wrap, the game goes on; the
#    station list, one entry per line, is a page and a bit: its first page
#    waits under "-- more --" with its heading still on the screen, and a key
#    shows the rest.
start "a narrow screen" 30 24 "'$game'"
new_game
keys 2 Enter
wait_for "-- more --" || fail "the station list taller than the narrow screen did not wait"
shows "Please choose one of the" || fail "the station list's heading scrolled away unread"
shows "25) " && fail "the station list went past a full page without a key"
keys x
wait_for "25) " || fail "no station list on a narrow screen"
shows "-- more --" && fail "the more prompt was not erased"
keys 0 Enter
wait_for "2) Show stations within 200LY" || fail "no game menu after the station list"
quit_from_game_menu

# 9. The station list on 80x24: the heading, "0) Cancel", all 25 stations
#    and the prompt are on the screen together.
start "the station list on 80x24" 80 24 "'$game'"
new_game
keys 2 Enter
wait_for "Please choose one of the following stations to travel to:" || fail "the station list's heading is off the screen"
shows "0) Cancel" || fail "'0) Cancel' is not on the 80x24 screen"
for number in 1 13 14 25; do
    screen | grep -qE "(^| )$number\) " || fail "station $number is not on the 80x24 screen"
done
screen | grep -qE '^>$' || fail "the prompt is not on the screen"
keys 0 Enter
wait_for "7) Quit" || fail "no game menu after the station list"
quit_from_game_menu

# 10. Ctrl-D (end of input) at a prompt: the game ends with status 0 and
#     ends its last line, so the shell's next line starts on a line of its
#     own; under the career rules a game never saved says in one line that
#     it ended without saving.
for rules in classic career; do
    flag=""
    [ "$rules" = career ] && flag=--career
    start "ctrl-d at the game menu ($rules)" 100 40 "'$game' $flag"
    new_game
    keys C-d
    wait_for "EXIT=" || fail "$rules: the game did not end at Ctrl-D"
    screen | grep -qx "EXIT=0" || fail "$rules: the shell's line did not start on a line of its own"
    if [ "$rules" = career ]; then
        screen | grep -qx "Input ended: the game ends without saving." ||
            fail "career: no line saying the game ended without saving"
    else
        shows "Input ended" && fail "classic game: Ctrl-D printed the career's unsaved-game line"
    fi
    check_normal_mode
done

# 11. A screen taller than the terminal waits for a key before its top
#     scrolls away: the detailed player information has 26 lines.
start "a tall screen on 80x24" 80 24 "'$game'"
new_game
keys 3 Enter
wait_for "9) Leave Information Database" || fail "no information screens"
keys 3 Enter
wait_for "-- more --" || fail "the tall screen did not wait under -- more --"
screen | head -n 1 | grep -q "^Name:.*Alice" || fail "the top of the tall screen scrolled away unread"
shows "Press any key to continue" && fail "the tall screen went on without a key"
keys x
wait_for "Press any key to continue" || fail "the rest of the tall screen did not follow the key"
shows "Nuclear Waste:" || fail "the end of the tall screen is not shown"
shows "-- more --" && fail "the more prompt was not erased"
keys x
wait_for "9) Leave Information Database" || fail "no menu after the tall screen"
keys 9 Enter
wait_for "7) Quit" || fail "no game menu after the information screens"
quit_from_game_menu

echo "real terminal: ok"
