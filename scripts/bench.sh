#!/usr/bin/env bash
# Runs benchmarks with a PostgreSQL server of their own: the server is started on
# loopback in a temporary folder (as the tests start theirs), named to the benchmark
# through VARDOK_BENCH_PG and stopped afterwards.
# Usage: scripts/bench.sh <benchmark executable> [arguments...]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
ENV_FILE=$(mktemp /tmp/vardok-bench-pg.XXXXXX)
cleanup() { "$ROOT/tests/db_servers/stop_postgres.sh" "$ENV_FILE" >/dev/null 2>&1 || true; }
trap cleanup EXIT
"$ROOT/tests/db_servers/start_postgres.sh" "$ENV_FILE" >&2
VARDOK_BENCH_PG="$ENV_FILE" "$@"
