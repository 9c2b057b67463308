#!/bin/sh
# Runs the game in the city on the current (virtual) display, walks the player north over the rifle lying on
# the park's path (W held for 1.6 s), takes it in hand with the weapon switch key (N), and lets it stand a few
# seconds so that the gun is raised; writes the last frame to $2. $1 is the game.
"$1" --scene 'RuvorIzaz (Simple)' --seconds 6.5 --store :memory: --screenshot "$2" &
game=$!
sleep 2
window=$(xdotool search --sync --onlyvisible --name 'Ruvor' | head -n 1)
sleep 0.5
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool keydown --window "$window" w
sleep 1.6
xdotool keyup --window "$window" w
sleep 0.3
xdotool key --window "$window" n
wait "$game"
