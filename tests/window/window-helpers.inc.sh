# shellcheck shell=sh
# Shared by the real-window scripts; sourced, not run.

# Clicks the Exit button of the window whose client area starts at $1,$2 on the screen, as a
# person would, and gives the program with process id $3 five seconds to end. Fails if it is
# still running then.
click_exit() {
    xdotool mousemove $(($1 + 648 + 40)) $(($2 + 440 + 12)) click 1
    for _ in $(seq 50); do
        kill -0 "$3" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# Prints the first visible window whose name matches the pattern $1, waiting up to $2 seconds
# for one; prints nothing when none came. xdotool ends at once when a window it is looking at
# is destroyed meanwhile (the clipboard helper's, once it has served its paste), so each look
# is a short one, made again until the time is up.
find_window() {
    _find_tries=$(($2 * 10))
    while [ "$_find_tries" -gt 0 ]; do
        if _find_found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null); then
            echo "$_find_found" | head -n 1
            return 0
        fi
        sleep 0.1
        _find_tries=$((_find_tries - 1))
    done
}

# Waits up to $1 seconds for the command after it to succeed.
within() {
    _within_tries=$(($1 * 10))
    shift
    while [ "$_within_tries" -gt 0 ]; do
        "$@" && return 0
        sleep 0.1
        _within_tries=$((_within_tries - 1))
    done
    return 1
}

# Whether the window with its client area at $1,$2 shows a breed page painted: the button face
# (240, 240, 240) between the canvas and the selector groups, where no control lies.
page_painted() {
    [ "$(import -window root -crop "1x1+$(($1 + 12 + 412))+$(($2 + 32 + 200))" +repage \
        -format '%[fx:int(255*r+.5)],%[fx:int(255*g+.5)],%[fx:int(255*b+.5)]' info:)" = \
        240,240,240 ]
}

# Whether a window named by the pattern $1 is shown.
shown() {
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}
