#!/bin/sh
# Runs the game in the city on the current (virtual) display and drives a parked car: the player runs north up
# the park's path (W) to the level of the car parked beside the park's east side, runs east (D) until the car's
# flank stops him at its handle, gets in (F), and drives off (W held to the end); writes the last frame, from
# the vehicle camera, to $2. $1 is the game.
. "$(dirname "$0")/city-window.sh"
# The last frame comes after about a second and a half of driving, before the car reaches the street lamp ahead
# of its spot (the lamp breaks and throws the car off the road).
start_city "$1" 19.4 "$2"
xdotool keydown --window "$window" w
sleep 2.85
xdotool keyup --window "$window" w
sleep 0.4
xdotool keydown --window "$window" d
sleep 6.5
xdotool keyup --window "$window" d
sleep 0.3
xdotool key --window "$window" f
sleep 5.5
xdotool keydown --window "$window" w
wait "$game"
