#!/usr/bin/env bash
# Starts a MariaDB server for the tests and writes its connection facts.
# Usage: start_mariadb.sh <env file>
. "$(dirname "$0")/db_server_common.sh"
ENV_FILE=${1:?env file}
"$(dirname "$0")/stop_mariadb.sh" "$ENV_FILE" || true

[ -x /usr/sbin/mariadbd ] || die "MariaDB server not found"
D=$(mktemp -d /tmp/vardok-test-mariadb.XXXXXX)
[ "$(id -u)" -eq 0 ] && chown mysql: "$D"
as_user mysql mariadb-install-db --no-defaults --datadir="$D/data" \
  --auth-root-authentication-method=normal --skip-test-db --skip-name-resolve \
  >"$D/install.log" 2>&1 || { cat "$D/install.log" >&2; die "mariadb-install-db failed"; }

USER_OPT=()
[ "$(id -u)" -eq 0 ] && USER_OPT=(--user=mysql)
started=""
for attempt in 1 2 3; do
  PORT=$(free_port)
  rm -f "$D/mysqld.pid"
  setsid /usr/sbin/mariadbd --no-defaults "${USER_OPT[@]}" --datadir="$D/data" \
    --socket="$D/mysqld.sock" --port="$PORT" --bind-address=127.0.0.1 \
    --pid-file="$D/mysqld.pid" --log-error="$D/error.log" --skip-log-bin --skip-name-resolve \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
    --innodb-buffer-pool-size=64M --innodb-flush-log-at-trx-commit=0 \
    </dev/null >"$D/stdout.log" 2>&1 &
  pid=$!
  for i in $(seq 1 300); do
    if mariadb-admin --no-defaults -S "$D/mysqld.sock" -u root ping >/dev/null 2>&1; then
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
[ -n "$started" ] || { cat "$D/error.log" >&2; remove_server_dir "$D"; die "server did not start"; }

USER_NAME=vardok
PASSWORD=$(random_password)
mariadb --no-defaults -S "$D/mysqld.sock" -u root <<SQL
CREATE DATABASE test CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
CREATE USER '$USER_NAME'@'%' IDENTIFIED BY '$PASSWORD';
GRANT ALL ON test.* TO '$USER_NAME'@'%';
SQL

write_env "$ENV_FILE" "SERVER=mariadb" "HOST=127.0.0.1" "PORT=$PORT" "USER=$USER_NAME" \
  "PASSWORD=$PASSWORD" "DATABASE=test" "SOCKET=$D/mysqld.sock" "DIR=$D" \
  "PID=$(cat "$D/mysqld.pid")"
echo "MariaDB on 127.0.0.1:$PORT in $D"
