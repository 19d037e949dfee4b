#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz) in build-fuzz with clang and runs each for a
# bounded time, all at once, with a fixed seed so a run repeats. A finding fails the
# run and its input is printed (base64) with the target's report.
#   scripts/fuzz.sh [seconds per target, default 20] [target name ...]
# VARDOK_FUZZ_JOBS limits how many targets run at once (default: all). VARDOK_FUZZ_BUILD_DIR
# names the build folder (default build-fuzz, which builds no tests); with VARDOK_FUZZ_PREBUILT=1
# the targets there are run as they are, unbuilt (CI builds them with the sanitized suite).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
dir=${VARDOK_FUZZ_BUILD_DIR:-build-fuzz}

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found; install it with scripts/install-deps.sh" >&2
  exit 1
fi
if [ "${VARDOK_FUZZ_PREBUILT:-0}" != 1 ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DVARDOK_FUZZ=ON -DVARDOK_BUILD_TESTS=OFF -DVARDOK_BUILD_BENCH=OFF >/dev/null
  # The message-table generator runs during the build; its start-up allocations are
  # not the fuzzers' business.
  ASAN_OPTIONS=detect_leaks=0 cmake --build "$dir" --target fuzz_targets
fi

rm -rf "$dir/seeds" "$dir/runs"
# Leaks inside third-party libraries that our code cannot free are listed there.
export LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# Targets and the seed maker keep the user registry in the run's folder, never the real one.
VARDOK_REGISTRY_FILE="$PWD/$dir/seeds-registry.ini" "$dir/tools/fuzz_seeds/vardok_make_fuzz_seeds" "$dir/seeds"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$dir"/tests/fuzz/fuzz_*; do
    [ -f "$f" ] && [ -x "$f" ] && targets+=("$(basename "$f" | sed 's/^fuzz_//')")
  done
fi

# All targets at once unless VARDOK_FUZZ_JOBS says how many may run together.
jobs=${VARDOK_FUZZ_JOBS:-${#targets[@]}}
failed=0
report() {
  local t=$1 status=$2 run="$dir/runs/$1"
  if [ "$status" -eq 0 ]; then
    execs=$(awk '/stat::number_of_executed_units/ {print $2}' "$run/log")
    echo "fuzz $t: ${execs:-?} executions, no finding"
  else
    failed=1
    echo "fuzz $t: FINDING"
    grep -v '^#' "$run/log" | tail -60
    for a in "$run"/crash-* "$run"/leak-* "$run"/timeout-* "$run"/oom-* "$run"/slow-unit-*; do
      [ -e "$a" ] || continue
      echo "input $(basename "$a") (base64):"
      base64 -w 76 "$a"
    done
  fi
}
for ((start = 0; start < ${#targets[@]}; start += jobs)); do
  batch=("${targets[@]:start:jobs}")
  pids=()
  for t in "${batch[@]}"; do
    run="$dir/runs/$t"
    mkdir -p "$run/corpus" "$dir/seeds/$t"
    # -timeout: one input taking seconds is a finding; the limits make a runaway
    # allocation one too.
    VARDOK_REGISTRY_FILE="$PWD/$run/registry.ini" "$dir/tests/fuzz/fuzz_$t" -seed=1 -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -malloc_limit_mb=1024 -print_final_stats=1 \
      -artifact_prefix="$run/" "$run/corpus" "$dir/seeds/$t" >"$run/log" 2>&1 &
    pids+=("$!")
  done
  for i in "${!batch[@]}"; do
    status=0
    wait "${pids[$i]}" || status=$?
    report "${batch[$i]}" "$status"
  done
done
exit $failed
