#!/usr/bin/env bash
# Starts a PostgreSQL 15 server for the tests and writes its connection facts.
# Usage: start_postgres.sh <env file>
. "$(dirname "$0")/db_server_common.sh"
ENV_FILE=${1:?env file}
"$(dirname "$0")/stop_postgres.sh" "$ENV_FILE" || true

BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$BIN/initdb" ] || die "PostgreSQL server binaries not found"

D=$(mktemp -d /tmp/vardok-test-pg.XXXXXX)
[ "$(id -u)" -eq 0 ] && chown postgres: "$D"
PASSWORD=$(random_password)
printf '%s\n' "$PASSWORD" >"$D/pwfile"
[ "$(id -u)" -eq 0 ] && chown postgres: "$D/pwfile"
chmod 600 "$D/pwfile"

# Local socket connections are trusted (setup only); TCP needs the password.
as_user postgres "$BIN/initdb" -D "$D/data" -U postgres --pwfile="$D/pwfile" \
  --auth-local=trust --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 --no-sync \
  >"$D/initdb.log" 2>&1 || { cat "$D/initdb.log" >&2; die "initdb failed"; }
rm -f "$D/pwfile"

started=""
for attempt in 1 2 3; do
  PORT=$(free_port)
  if as_user postgres "$BIN/pg_ctl" -D "$D/data" -l "$D/postgres.log" -w -t 60 \
      -o "-p $PORT -k $D -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
      start </dev/null >"$D/pg_ctl.log" 2>&1; then
    started=yes
    break
  fi
done
[ -n "$started" ] || { cat "$D/postgres.log" >&2; remove_server_dir "$D"; die "server did not start"; }

USER_NAME=vardok
psql -q -v ON_ERROR_STOP=1 -h "$D" -p "$PORT" -U postgres -d postgres >/dev/null <<SQL
CREATE ROLE $USER_NAME LOGIN PASSWORD '$PASSWORD';
CREATE DATABASE test OWNER $USER_NAME ENCODING 'UTF8';
SQL

write_env "$ENV_FILE" "SERVER=pg" "HOST=127.0.0.1" "PORT=$PORT" "USER=$USER_NAME" \
  "PASSWORD=$PASSWORD" "DATABASE=test" "SOCKET=$D" "DIR=$D" "BIN=$BIN"
echo "PostgreSQL on 127.0.0.1:$PORT in $D"
