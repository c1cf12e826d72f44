#!/usr/bin/env bash
# Starts one team against a running server: the goalkeeper first, then players
# 2 to 11 (the server numbers players in the order they connect), and one second
# after them the team's online coach. Every process runs in the project folder,
# where it reads ./Configs. Ctrl-C (or a TERM signal) stops the whole team; the
# script ends when every process has ended.
#
#   bash scripts/start-team.sh [HOST [TEAM [PORT [COACH_PORT]]]]
#
# Defaults: localhost, Zuvek, and the ports of ./Configs. PORT and COACH_PORT
# (numbers only) replace the server's player and online-coach ports, for
# instance to play our team against itself with scripts/match.py:
#   --opponent 'bash scripts/start-team.sh {host} {team} {port} {coach_port}'
#
# ZUVEK_PROGRAM names another build of the program (default ./build/zuvek).
set -uo pipefail
cd "$(dirname "$0")/.."
program=${ZUVEK_PROGRAM:-./build/zuvek}
host=${1:-localhost}
team=${2:-Zuvek}
player_port=()
coach_port=()
for port in "${3:-}" "${4:-}"; do
    if [ -n "$port" ] && ! [[ "$port" =~ ^[0-9]+$ ]]; then
        echo "Not a port number: $port" >&2
        exit 1
    fi
done
[ -n "${3:-}" ] && player_port=(--player-port "$3")
[ -n "${4:-}" ] && coach_port=(--coach-port "$4")
if [ ! -x "$program" ]; then
    echo "No program at $program: build it first with bash scripts/run.sh." >&2
    exit 1
fi

pids=()
stop_team() {
    kill -INT "${pids[@]}" 2>/dev/null
}
trap stop_team INT TERM

"$program" --host "$host" --team "$team" "${player_port[@]}" --goalie &
pids+=($!)
for _ in 2 3 4 5 6 7 8 9 10 11; do
    sleep 0.1
    "$program" --host "$host" --team "$team" "${player_port[@]}" &
    pids+=($!)
done
sleep 1
"$program" --coach --host "$host" --team "$team" "${coach_port[@]}" &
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
