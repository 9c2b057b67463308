#!/bin/sh
# Runs the game in the city on the current (virtual) display and watches the traffic: the player runs north up
# the park's path (W) to the park's north edge, then east (D) towards its north-east corner, and stands there at
# the kerb, the road north of the park and its crossroads with the road east of it in view, while the traffic
# (it sets off 5 s into the game) drives on them; writes the last frame to $2. $1 is the game.
. "$(dirname "$0")/city-window.sh"
start_city "$1" 40 "$2"
xdotool keydown --window "$window" w
sleep 5.0
xdotool keyup --window "$window" w
sleep 0.3
xdotool keydown --window "$window" d
sleep 5.0
xdotool keyup --window "$window" d
wait "$game"
