# Sourced by the build and test scripts: what the machine's memory allows them.
# Every stage keeps a fifth of the machine's memory free at its peak for everything else that runs.

# The machine's memory in MB.
memory_total_mb() { awk '/^MemTotal:/ {print int($2 / 1024)}' /proc/meminfo; }

# What a stage may take now in MB: what is available less a fifth of the machine (may be negative).
memory_budget_mb() {
  awk '/^MemTotal:/ {t = $2} /^MemAvailable:/ {a = $2} END {print int((a - t / 5) / 1024)}' /proc/meminfo
}

# How many jobs of PER_JOB_MB each fit the budget, at least 1 and at most MAX.
memory_jobs() {
  local per_job=$1 max=$2 n
  n=$(( $(memory_budget_mb) / per_job ))
  [ "$n" -lt 1 ] && n=1
  [ "$n" -gt "$max" ] && n=$max
  echo "$n"
}
