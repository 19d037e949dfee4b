#!/usr/bin/env bash
# Stops the PostgreSQL server of the env file and removes its folder and the file.
# Usage: stop_postgres.sh <env file>
. "$(dirname "$0")/db_server_common.sh"
ENV_FILE=${1:?env file}
[ -f "$ENV_FILE" ] || exit 0
D=$(env_value "$ENV_FILE" DIR)
BIN=$(env_value "$ENV_FILE" BIN)
PORT=$(env_value "$ENV_FILE" PORT)
if [ -n "$D" ] && [ -d "$D/data" ]; then
  as_user postgres "$BIN/pg_ctl" -D "$D/data" -m fast -w -t 30 stop >/dev/null 2>&1 || true
fi
pid=$(listener_pid "$PORT")
if [ -n "$pid" ] && [ -d "$D" ] && grep -q "$D" "/proc/$pid/cmdline" 2>/dev/null; then
  kill -TERM "$pid" 2>/dev/null || true
  wait_gone "$pid" 100
fi
remove_server_dir "$D"
rm -f "$ENV_FILE"
