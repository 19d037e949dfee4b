#!/usr/bin/env bash
# Runs every benchmark of a build once in its short form (VARDOK_BENCH_SHORT=1: a small size and
# the fewest repetitions, each run under its own time limit), then each benchmark whose floor can
# be broken on purpose once more with it broken (VARDOK_BENCH_BREAK_FLOOR=<kind>). A short run
# passes when it exits 0 without a FAILED line; a broken one when it prints FAILED, prints no
# ratio and exits 1. Each run's output and its verdict are printed in turn; the script exits 1
# when any run did not end as it must. The figures of short runs mean little: they are for the
# verdict.
# Usage: scripts/bench-check.sh [build folder]   (default: $VARDOK_BUILD_DIR, else build)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/memory.sh
BUILD_DIR=${1:-${VARDOK_BUILD_DIR:-build}}
BENCH_DIR=$BUILD_DIR/bench
# Seconds one run may take before it is stopped and counted as failed.
LIMIT=${VARDOK_BENCH_TIMEOUT:-300}
# The benchmarks whose floor can be broken, with the kinds of breakage each takes.
BROKEN_FLOORS=(
  bench_stream:1 bench_tables:1 bench_formulas:1 bench_page_producer:1 bench_save_data:1 bench_xml_export:1
  bench_mes_import:1 bench_mes_import:grows bench_coordinates:1 bench_site_plan:1 bench_site_plan:exit bench_http:1 bench_http:status
  bench_hostile_load:1
)

mapfile -t benches < <(find "$BENCH_DIR" -maxdepth 1 -type f -executable -name 'bench_*' -printf '%f\n' | sort)
if [ "${#benches[@]}" -eq 0 ]; then
  echo "bench-check: no benchmark in $BENCH_DIR" >&2
  exit 1
fi
for r in "${BROKEN_FLOORS[@]}"; do
  if [ ! -x "$BENCH_DIR/${r%%:*}" ]; then
    echo "bench-check: $BENCH_DIR/${r%%:*} is not built" >&2
    exit 1
  fi
done

# Several runs at once within the memory budget (a benchmark with the servers it starts takes
# up to some 2 GB): the verdicts do not depend on the machine's speed.
jobs=${VARDOK_BENCH_JOBS:-$(memory_jobs 2000 4)}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# One run: its output into its log, its verdict beside it.
run_one() {
  local name=${1%%:*} kind=${1#*:} log=$2 code=0 start verdict
  start=$(date +%s)
  if [ "$kind" = short ]; then
    VARDOK_BENCH_SHORT=1 timeout -k 10 "$LIMIT" "$BENCH_DIR/$name" --benchmark_min_time=0.05 >"$log" 2>&1 || code=$?
  else
    VARDOK_BENCH_SHORT=1 VARDOK_BENCH_BREAK_FLOOR=$kind timeout -k 10 "$LIMIT" "$BENCH_DIR/$name" \
      --benchmark_min_time=0.05 >"$log" 2>&1 || code=$?
  fi
  local took=$(( $(date +%s) - start ))
  if [ "$code" -eq 124 ] || [ "$code" -eq 137 ]; then
    verdict="WRONG: stopped after $LIMIT s (exit $code)"
  elif [ "$kind" = short ]; then
    if [ "$code" -eq 0 ] && ! grep -q '^FAILED' "$log"; then
      verdict="passed"
    else
      verdict="WRONG: exit $code, $(grep -c '^FAILED' "$log" || true) FAILED lines"
    fi
  elif [ "$code" -eq 1 ] && grep -q '^FAILED' "$log" && ! grep -Eq 'ratio [0-9]' "$log"; then
    verdict="FAILED as it must (exit 1, no ratio)"
  else
    verdict="WRONG: a broken floor must print FAILED and no ratio and exit 1; exit $code, $(grep -c '^FAILED' "$log" || true) FAILED lines, $(grep -Ec 'ratio [0-9]' "$log" || true) ratio lines"
  fi
  local what="short run"
  [ "$kind" = short ] || what="floor broken ($kind)"
  echo "=== $name, $what: $verdict in $took s" >"$log.verdict"
}

# A benchmark's runs one after the other (its servers' folder is its own), the benchmarks in turn.
run_bench() {
  local name=$1 log=$2 r k=0
  run_one "$name:short" "$log.$k"
  for r in "${BROKEN_FLOORS[@]}"; do
    [ "${r%%:*}" = "$name" ] || continue
    k=$((k + 1))
    run_one "$r" "$log.$k"
  done
}

start=$(date +%s)
echo "=== benchmarks: ${#benches[@]} short runs and ${#BROKEN_FLOORS[@]} with a broken floor, $jobs benchmarks at once, $LIMIT s a run at most ==="
index=0
for b in "${benches[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_bench "$b" "$logs/$index" &
  index=$((index + 1))
done
wait
wrong=0
for ((i = 0; i < index; i++)); do
  for log in $(ls "$logs" | grep -E "^$i\.[0-9]+$" | sort -t. -k2 -n); do
    cat "$logs/$log"
    cat "$logs/$log.verdict"
    grep -q ': WRONG' "$logs/$log.verdict" && wrong=$((wrong + 1))
  done
done
echo "=== benchmark verdicts ($(( $(date +%s) - start )) s):"
cat "$logs"/*.verdict | sort
if [ "$wrong" -gt 0 ]; then
  echo "=== $wrong benchmark runs did not end as they must ===" >&2
  exit 1
fi
echo "=== every benchmark run ended as it must ==="
