#!/usr/bin/env bash
# Installs what is missing, builds the program (optimised, no sanitizers) and
# starts a whole team against the server: eleven players, then the coach.
#
#   bash scripts/run.sh [HOST [TEAM]]      defaults: localhost Zuvek
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZUVEK_TESTS=OFF -DZUVEK_BENCHMARKS=OFF >/dev/null
cmake --build build -j "$(nproc)"
exec bash scripts/start-team.sh "$@"
