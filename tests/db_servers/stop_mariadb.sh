#!/usr/bin/env bash
# Stops the MariaDB server of the env file and removes its folder and the file.
# Usage: stop_mariadb.sh <env file>
. "$(dirname "$0")/db_server_common.sh"
ENV_FILE=${1:?env file}
[ -f "$ENV_FILE" ] || exit 0
D=$(env_value "$ENV_FILE" DIR)
pid=$(env_value "$ENV_FILE" PID)
# Only the server of that folder: a pid can be reused once the server is gone.
if [ -n "$pid" ] && [ -n "$D" ] && grep -q "$D" "/proc/$pid/cmdline" 2>/dev/null; then
  kill -TERM "$pid" 2>/dev/null || true
  wait_gone "$pid" 300
fi
remove_server_dir "$D"
rm -f "$ENV_FILE"
