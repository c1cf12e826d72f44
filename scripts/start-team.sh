#!/usr/bin/env bash
# Starts one team against a running server: the goalkeeper first, then players
# 2 to 11 (the server numbers players in the order they connect), and one second
# after them the team's online coach. Every process runs in the project folder,
# where it reads ./Configs. Ctrl-C (or a TERM signal) stops the whole team; the
# script ends when every process has ended.
#
#   bash scripts/start-team.sh [HOST [TEAM]]      defaults: localhost Zuvek
#
# ZUVEK_PROGRAM names another build of the program (default ./build/zuvek).
set -uo pipefail
cd "$(dirname "$0")/.."
program=${ZUVEK_PROGRAM:-./build/zuvek}
host=${1:-localhost}
team=${2:-Zuvek}
if [ ! -x "$program" ]; then
    echo "No program at $program: build it first with bash scripts/run.sh." >&2
    exit 1
fi

pids=()
stop_team() {
    kill -INT "${pids[@]}" 2>/dev/null
}
trap stop_team INT TERM

"$program" --host "$host" --team "$team" --goalie &
pids+=($!)
for _ in 2 3 4 5 6 7 8 9 10 11; do
    sleep 0.1
    "$program" --host "$host" --team "$team" &
    pids+=($!)
done
sleep 1
"$program" --coach --host "$host" --team "$team" &
pids+=($!)

status=0
for pid in "${pids[@]}"; do
    # A trapped signal interrupts wait; wait again while the process lives.
    while true; do
        wait "$pid"
        rc=$?
        kill -0 "$pid" 2>/dev/null || break
    done
    [ "$rc" -eq 0 ] || status=1
done
exit $status
