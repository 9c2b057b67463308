#!/bin/sh
# Runs the game in the city on the current (virtual) display and lets the player stand in the park's central
# square, looking north up its path, while the people the pedestrian spawner keeps around him walk and ride the
# park's paths and the pavements beyond; writes the last frame to $2. $1 is the game.
. "$(dirname "$0")/city-window.sh"
start_city "$1" 20 "$2"
wait "$game"
