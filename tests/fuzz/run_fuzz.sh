#!/bin/sh
# Runs every harness of a fuzz build for a while and sums up each run:
#   tests/fuzz/run_fuzz.sh BUILD_FOLDER [SECONDS_PER_HARNESS]
# The corpus each harness grows stays in BUILD_FOLDER/fuzz/corpus/NAME for the next run; inputs
# that break a property land in BUILD_FOLDER/fuzz/crashes/NAME, the whole output in
# BUILD_FOLDER/fuzz/logs/NAME.log. Fails when any harness found something.
set -u
build=$1
seconds=${2:-60}
list="$build/tests/fuzz/harnesses.txt"
[ -f "$list" ] || { echo "No harnesses listed in $list: build the fuzz target first." >&2; exit 2; }
failed=0
while read -r name exe seeds; do
  corpus="$build/fuzz/corpus/$name"
  crashes="$build/fuzz/crashes/$name"
  log="$build/fuzz/logs/$name.log"
  mkdir -p "$corpus" "$crashes" "$(dirname "$log")"
  echo "== $name: $seconds s"
  # shellcheck disable=SC2086  # the seed folders are separate arguments
  if "$exe" -max_total_time="$seconds" -print_final_stats=1 -timeout=25 -rss_limit_mb=2560 \
      -artifact_prefix="$crashes/" "$corpus" $seeds >"$log" 2>&1; then
    result=clean
  else
    result="FOUND A FAULT (see $log and $crashes)"
    failed=1
  fi
  runs=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | tail -n 1)
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -n 1)
  speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -n 1)
  echo "   $result; ${runs:-no summary}; executions ${execs:-?}, ${speed:-?} a second; corpus $(ls "$corpus" | wc -l) inputs"
done <"$list"
exit $failed
