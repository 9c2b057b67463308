#!/bin/sh
# Runs the game in the city on the current (virtual) display, holds W for about the last second and a half so
# that the player walks a few steps down the park's path (further on, the trees fill the sky), and writes the
# last frame, mid-stride, to $2. $1 is the game.
"$1" --scene 'RuvorIzaz (Simple)' --seconds 5 --store :memory: --screenshot "$2" &
game=$!
sleep 2
window=$(xdotool search --sync --onlyvisible --name 'Ruvor' | head -n 1)
sleep 1.5
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool keydown --window "$window" w
wait "$game"
