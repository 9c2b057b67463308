#!/bin/sh
# Runs the game in the city on the current (virtual) display, walks the player north over the rifle lying on
# the park's path (W held for 1.6 s), takes it in hand with the weapon switch key (N), and lets it stand a few
# seconds so that the gun is raised; writes the last frame to $2. $1 is the game.
. "$(dirname "$0")/city-window.sh"
start_city "$1" 6.5 "$2"
xdotool keydown --window "$window" w
sleep 1.6
xdotool keyup --window "$window" w
sleep 0.3
xdotool key --window "$window" n
wait "$game"
