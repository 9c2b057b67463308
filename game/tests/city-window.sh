# Sourced by the played screenshot scripts. start_city GAME SECONDS SCREENSHOT starts the game in the city on the
# current (virtual) display for SECONDS, writing its last frame to SCREENSHOT, and once its window shows sets
# `game` (the process, to wait for) and `window` (the window, focused, to send keys to).
start_city() {
    "$1" --scene 'RuvorIzaz (Simple)' --seconds "$2" --store :memory: --screenshot "$3" &
    game=$!
    sleep 2
    window=$(xdotool search --sync --onlyvisible --name 'Ruvor' | head -n 1)
    sleep 0.5
    xdotool windowfocus --sync "$window" 2>/dev/null || true
}
