#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own. The layers, from the bottom:
#   0 platform/   1 foundation/   2 the game subsystems   3 game/ (the content and the executable)
# A file may include its own layer and the ones below. Tests count as part of their folder's layer.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Files git knows, as they stand in the working tree (one deleted but not yet committed is skipped); outside a
# checkout, every source file below the top folders.
source_files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files --cached --others --exclude-standard -z -- '*.h' '*.hpp' '*.cpp' '*.cc'
    else
        find . -path './build*' -prune -o -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) \
            -printf '%P\0'
    fi
}

source_files \
    | while IFS= read -r -d '' file; do [ -f "$file" ] && printf '%s\0' "$file"; done \
    | { xargs -0 -r grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z_]+/' || true; } \
    | awk '
        BEGIN {
            layer["platform"] = 0; layer["foundation"] = 1; layer["game"] = 3
            split("player combat vehicles special_vehicles ai dogs gui ads character_builder", subsystems, " ")
            for (i in subsystems) layer[subsystems[i]] = 2
        }
        {
            split($0, at, ":"); file = at[1]; line = at[2]
            match($0, /"[^"]+"/); included = substr($0, RSTART + 1, RLENGTH - 2)
            split(file, f, "/"); split(included, t, "/")
            if ((f[1] in layer) && (t[1] in layer) && layer[t[1]] > layer[f[1]]) {
                printf "%s:%s: includes \"%s\", a layer above %s/\n", file, line, included, f[1] > "/dev/stderr"
                found = 1
            }
        }
        END {
            if (found) {
                print "Upward includes found: move the shared type down or reach it through an interface." > "/dev/stderr"
                exit 1
            }
        }'
