#!/usr/bin/env bash
# Stops the Firebird server of the env file and removes its folder and the file.
# Usage: stop_firebird.sh <env file>
. "$(dirname "$0")/db_server_common.sh"
ENV_FILE=${1:?env file}
[ -f "$ENV_FILE" ] || exit 0
D=$(env_value "$ENV_FILE" DIR)
pid=$(env_value "$ENV_FILE" PID)
# Only the server started with that folder as its configuration.
if [ -n "$pid" ] && [ -n "$D" ] && tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "FIREBIRD=$D/conf"; then
  kill -TERM "$pid" 2>/dev/null || true
  wait_gone "$pid" 100
fi
remove_server_dir "$D"
rm -f "$ENV_FILE"
