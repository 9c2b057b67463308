#!/usr/bin/env bash
# The layer check on a tree of its own: it passes includes of the same layer or below and refuses one upward.
set -euo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check-layers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cd "$tree"
git init -q .
mkdir -p platform/core foundation/health player game
printf '#include "platform/core/Object.h"\n' > foundation/health/Health.cpp
printf '#include "foundation/health/Health.h"\n#include "combat/HitHandler.h"\n' > player/Controller.cpp
printf '#include "player/Controller.h"\n' > game/Content.cpp
"$check" "$tree" || { echo "FAIL: a tree without upward includes was refused"; exit 1; }

printf '#include "gui/PanelsManager.h"\n' > foundation/health/Pauser.cpp
printf '  #  include "game/templates/City.h"\n' > player/CityTest.cpp
if output=$("$check" "$tree" 2>&1); then echo "FAIL: upward includes were let through"; exit 1; fi
for expected in 'foundation/health/Pauser.cpp:1: includes "gui/PanelsManager.h"' \
                'player/CityTest.cpp:1: includes "game/templates/City.h"'; do
    grep -qF "$expected" <<<"$output" || { echo "FAIL: not reported: $expected"; exit 1; }
done
echo "layer check: 2 passed, 0 failed"
