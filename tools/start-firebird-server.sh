#!/usr/bin/env bash
# Installs and starts a Firebird 3 server on 127.0.0.1 with SYSDBA's password set to the
# one Tessara uses, for the on-line mode and its tests.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
if ! dpkg-query -W -f='${Status}' firebird3.0-server 2>/dev/null | grep -q "install ok installed"; then
  $SUDO apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends firebird3.0-server
fi
conf=/etc/firebird/3.0/firebird.conf
grep -q '^RemoteBindAddress = 127.0.0.1' "$conf" || echo 'RemoteBindAddress = 127.0.0.1' | $SUDO tee -a "$conf" >/dev/null

if ! (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then
  # Set the password through the security database itself (embedded, as the server's user)
  # before the server holds it open.
  echo "CREATE OR ALTER USER SYSDBA PASSWORD 'gravelpit' USING PLUGIN Srp; COMMIT;" |
    $SUDO runuser -u firebird -- isql-fb -q -user SYSDBA /var/lib/firebird/3.0/system/security3.fdb
  $SUDO runuser -u firebird -- /usr/sbin/fbguard -daemon -forever
  for _ in $(seq 1 50); do
    (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null && break
    sleep 0.2
  done
fi
(exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null || { echo "Firebird server did not start" >&2; exit 1; }
echo "Firebird server listening on 127.0.0.1:3050"
