#!/bin/sh
# Debian's squid as the Windows build's test proxy, run on the build machine from under Wine
# (which starts Linux programs but cannot wait for them, so each step leaves a file to wait for):
#   squid_peer.sh start DIR   squid on three free ports of 127.0.0.1 with the tests' configuration
#                             (squid.conf.in beside this script), its password file, cache and
#                             logs in DIR: open, auth and notunnel as squid.conf.in says; the names
#                             of DIR/hosts resolved from that file only. DIR/ports names the three
#                             ports, in that order, once they accept.
#   squid_peer.sh stop DIR    ends it, then DIR/stopped
set -eu
command=$1
dir=$2
support=$(dirname "$0")
# Wine hands over its own output: keep none of it, so nothing waits on this process.
exec </dev/null >>"$dir/squid_peer.log" 2>&1

case $command in
start)
  # Squid started by root works as its own user, which writes the logs here.
  chmod 777 "$dir"
  cp "$support/squid.passwd" "$dir/passwd"
  for attempt in 1 2 3 4 5; do
    # Free at the moment of asking; taken by another program before squid binds them, squid ends
    # and the next attempt takes others.
    set -- $(python3 -c 'import socket
s = [socket.socket() for _ in range(3)]
for x in s: x.bind(("127.0.0.1", 0))
print(*[x.getsockname()[1] for x in s])')
    sed -e "s|@OPEN_PORT@|$1|g" -e "s|@AUTH_PORT@|$2|g" -e "s|@NOTUNNEL_PORT@|$3|g" \
      -e "s|@HOSTS_FILE@|$dir/hosts|g" -e "s|@FOLDER@|$dir|g" "$support/squid.conf.in" >"$dir/squid.conf"
    # timeout: a proxy nobody stops ends on its own.
    timeout 300 squid -N -f "$dir/squid.conf" &
    echo $! >"$dir/squid.pid"
    if python3 - "$1" "$2" "$3" <<'WAIT'
import socket, sys, time
end = time.time() + 10
ports = [int(p) for p in sys.argv[1:]]
while time.time() < end:
    try:
        for port in ports:
            socket.create_connection(("127.0.0.1", port), 1).close()
        sys.exit(0)
    except OSError:
        time.sleep(0.02)
sys.exit(1)
WAIT
    then
      echo "$1 $2 $3" >"$dir/ports.part"
      mv "$dir/ports.part" "$dir/ports"
      exit 0
    fi
    kill "$(cat "$dir/squid.pid")" 2>/dev/null || true
  done
  cat "$dir/cache.log" 2>/dev/null || true
  ;;
stop)
  # Killed outright: a squid asked to end takes three seconds, and nothing of it is kept.
  # squid.pid is timeout's, whose child squid is.
  squid=$(ps -o pid= --ppid "$(cat "$dir/squid.pid")" || true)
  if [ -n "$squid" ]; then
    kill -KILL $squid 2>/dev/null || true
    while kill -0 $squid 2>/dev/null; do sleep 0.02; done
  fi
  : >"$dir/stopped"
  ;;
esac
