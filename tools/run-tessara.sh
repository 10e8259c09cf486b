#!/usr/bin/env bash
# Installs what Tessara needs (fresh Debian 12 machine), builds it, prepares the data folder
# (a local database with the demonstration register, the placeholder picture) and starts the
# program from that folder, which is where it looks for TESSARA.FDB.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target tessara tessara-admin
# The embedded engine keeps its lock files in /tmp/firebird; once the Firebird server is
# installed (the test command installs it) that folder belongs to the server's group, so a user
# outside that group gets a lock folder of their own.
if [ -d /tmp/firebird ] && [ ! -w /tmp/firebird ]; then
  export FIREBIRD_LOCK="/tmp/tessara-firebird-$(id -u)"
  mkdir -p "$FIREBIRD_LOCK"
fi
mkdir -p data
if [ ! -f data/TESSARA.FDB ]; then
  build/tools/tessara-admin create-db data/TESSARA.FDB --demo
fi
if [ ! -f data/Limpa.JPG ]; then
  cp app/resources/Limpa.JPG data/Limpa.JPG
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Nenhuma tela gráfica disponível (DISPLAY/WAYLAND_DISPLAY). Rode a partir de uma sessão gráfica." >&2
  exit 1
fi
cd data
exec ../build/app/tessara
