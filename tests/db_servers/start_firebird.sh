#!/usr/bin/env bash
# Starts a Firebird 3.0 server for the tests and writes its connection facts.
# Only the configuration folder, the lock folder and the message folder can move in
# this build, so the server gets its own configuration that points everything else
# (port, security database, temporary files) into its temporary folder.
# Usage: start_firebird.sh <env file>
. "$(dirname "$0")/db_server_common.sh"
ENV_FILE=${1:?env file}
"$(dirname "$0")/stop_firebird.sh" "$ENV_FILE" || true

[ -x /usr/sbin/firebird ] || die "Firebird server not found"
MSG=$(ls -d /usr/lib/*/firebird/3.0 2>/dev/null | head -n 1)
[ -n "$MSG" ] || die "Firebird message folder not found"

D=$(mktemp -d /tmp/vardok-test-firebird.XXXXXX)
chmod 755 "$D"
mkdir -p "$D/conf" "$D/lock" "$D/tmp" "$D/data"
cp /var/lib/firebird/3.0/system/security3.fdb "$D/"
cp /etc/firebird/3.0/plugins.conf "$D/conf/"
PASSWORD=$(random_password)
FBENV=(env "FIREBIRD=$D/conf" "FIREBIRD_LOCK=$D/lock" "FIREBIRD_MSG=$MSG")

started=""
for attempt in 1 2 3; do
  PORT=$(free_port)
  cat >"$D/conf/firebird.conf" <<CONF
RemoteServicePort = $PORT
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $D/security3.fdb
TempDirectories = $D/tmp
IpcName = FIREBIRD_$PORT
CONF
  echo "security.db = $D/security3.fdb" >"$D/conf/databases.conf"
  [ "$(id -u)" -eq 0 ] && chown -R firebird: "$D"
  if [ "$attempt" -eq 1 ]; then
    printf "CREATE OR ALTER USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" "$PASSWORD" |
      as_user firebird "${FBENV[@]}" isql-fb -q -user SYSDBA "$D/security3.fdb" \
      >"$D/isql.log" 2>&1 || { cat "$D/isql.log" >&2; die "setting the password failed"; }
  fi
  if [ "$(id -u)" -eq 0 ]; then
    setsid setpriv --reuid=firebird --regid=firebird --init-groups -- "${FBENV[@]}" \
      /usr/sbin/firebird </dev/null >"$D/server.log" 2>&1 &
  else
    setsid "${FBENV[@]}" /usr/sbin/firebird </dev/null >"$D/server.log" 2>&1 &
  fi
  pid=$!
  for i in $(seq 1 100); do
    if [ -n "$(listener_pid "$PORT")" ]; then
      started=yes
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$started" ] && break
  kill -TERM "$pid" 2>/dev/null || true
  wait_gone "$pid" 100
done
[ -n "$started" ] || { cat "$D/server.log" >&2; remove_server_dir "$D"; die "server did not start"; }
SERVER_PID=$(listener_pid "$PORT")

DB="$D/data/test.fdb"
echo "CREATE DATABASE '127.0.0.1/$PORT:$DB' USER 'SYSDBA' PASSWORD '$PASSWORD' DEFAULT CHARACTER SET UTF8;" |
  "${FBENV[@]}" isql-fb -q >"$D/create.log" 2>&1 || { cat "$D/create.log" >&2; die "CREATE DATABASE failed"; }

write_env "$ENV_FILE" "SERVER=firebird" "HOST=127.0.0.1" "PORT=$PORT" "USER=SYSDBA" \
  "PASSWORD=$PASSWORD" "DATABASE=$DB" "SOCKET=" "DIR=$D" "PID=$SERVER_PID"
echo "Firebird on 127.0.0.1:$PORT in $D"
