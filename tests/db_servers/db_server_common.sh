# Shared by the start and stop scripts of the test database servers (sourced, not run).
# Every server listens on 127.0.0.1 only, on a free port in 20000-29999, lives in its
# own temporary folder and is fully detached, so that CTest does not wait for it.

set -euo pipefail

die() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

# A port in 20000-29999 that nothing listens on.
free_port() {
  local p i
  for i in $(seq 1 200); do
    p=$((20000 + RANDOM % 10000))
    if [ -z "$(ss -Htln "sport = :$p")" ]; then
      echo "$p"
      return 0
    fi
  done
  die "no free port in 20000-29999"
}

# A fresh random password of 24 hexadecimal digits.
random_password() {
  od -An -N12 -tx1 /dev/urandom | tr -d ' \n'
}

# Runs a command as the service user when started as root, else as the caller.
as_user() {
  local user=$1
  shift
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u "$user" -- "$@"
  else
    "$@"
  fi
}

# The pid of the process listening on the TCP port, empty when none.
listener_pid() {
  ss -Htlnp "sport = :$1" | sed -n 's/.*pid=\([0-9]*\).*/\1/p' | head -n 1
}

# Writes the connection facts (mode 0600: they hold the password).
write_env() {
  local file=$1
  shift
  mkdir -p "$(dirname "$file")"
  local tmp="$file.tmp.$$"
  (umask 077 && printf '%s\n' "$@" >"$tmp")
  mv -f "$tmp" "$file"
}

# Reads one KEY=value line of an env file.
env_value() {
  sed -n "s/^$2=//p" "$1" | head -n 1
}

# Waits up to $2 tenths of a second for the process to end; then kills it.
wait_gone() {
  local pid=$1 tenths=$2 i
  for i in $(seq 1 "$tenths"); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
}

# Removes a temporary server folder, but only one that mktemp made for a server.
remove_server_dir() {
  case "$1" in
    */vardok-test-*) rm -rf -- "$1" ;;
    *) ;;
  esac
}
