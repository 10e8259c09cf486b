#!/usr/bin/env bash
# Builds Tessara and runs the whole test suite (fresh Debian 12 machine: installs what it needs).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/start-firebird-server.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARA_WERROR=ON
cmake --build build -j"$(nproc)"
# The embedded engine keeps its lock files in /tmp/firebird, which belongs to the server's group
# once the server runs; a user outside that group gets a lock folder of their own.
if [ -d /tmp/firebird ] && [ ! -w /tmp/firebird ]; then
  export FIREBIRD_LOCK="/tmp/tessara-firebird-$(id -u)"
  mkdir -p "$FIREBIRD_LOCK"
fi
ctest --test-dir build --output-on-failure -j2
