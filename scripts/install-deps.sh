#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (python3 runs the
# match runner and its tests), only those that are missing.
set -euo pipefail
needed=(g++ cmake make libgtest-dev libgmock-dev libbenchmark-dev python3)
missing=()
for pkg in "${needed[@]}"; do
    dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi
