#!/bin/sh
# Runs the game in the city on the current (virtual) display, holds W for about the last second and a half so
# that the player walks a few steps down the park's path (further on, the trees fill the sky), and writes the
# last frame, mid-stride, to $2. $1 is the game.
. "$(dirname "$0")/city-window.sh"
start_city "$1" 5 "$2"
sleep 1
xdotool keydown --window "$window" w
wait "$game"
