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
