#!/bin/sh
# Runs every harness of a fuzz build for a while and sums up each run:
#   tests/fuzz/run_fuzz.sh BUILD_FOLDER [SECONDS_PER_HARNESS]
# The corpus each harness grows stays in BUILD_FOLDER/fuzz/corpus/NAME for the next run; inputs
# that break a property land in BUILD_FOLDER/fuzz/crashes/NAME, the whole output in
# BUILD_FOLDER/fuzz/logs/NAME.log. Every harness runs; the script fails, naming them, when any
# harness stopped on a finding: it ended with a failure status, wrote an input that broke a property,
# or ended before its time without libFuzzer's closing summary (a process that quit on its own).
set -u
build=$1
seconds=${2:-60}
list="$build/tests/fuzz/harnesses.txt"
[ -f "$list" ] || { echo "No harnesses listed in $list: build the fuzz target first." >&2; exit 2; }
found=""
while read -r name exe seeds; do
  corpus="$build/fuzz/corpus/$name"
  crashes="$build/fuzz/crashes/$name"
  log="$build/fuzz/logs/$name.log"
  # The inputs this run writes go into a folder of their own and then beside the earlier ones (the
  # log names that folder): a file's time does not tell a file written now from a mark made just
  # before the run when both fall in one tick of the clock, and such a finding passed as clean.
  fresh="$crashes/.this-run"
  rm -rf "$fresh"
  mkdir -p "$corpus" "$fresh" "$(dirname "$log")"
  echo "== $name: $seconds s"
  # shellcheck disable=SC2086  # the seed folders are separate arguments
  "$exe" -max_total_time="$seconds" -print_final_stats=1 -timeout=25 -rss_limit_mb=2560 \
    -artifact_prefix="$fresh/" "$corpus" $seeds </dev/null >"$log" 2>&1
  status=$?
  runs=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | tail -n 1)
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -n 1)
  speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -n 1)
  written=""
  for f in "$fresh"/* "$fresh"/.[!.]*; do
    [ -e "$f" ] || continue
    mv -f "$f" "$crashes/"
    [ -n "$written" ] || written="$crashes/$(basename "$f")"
  done
  rmdir "$fresh"
  if [ "$status" -ne 0 ]; then
    result="FOUND A FAULT (status $status; see $log and $crashes)"
  elif [ -n "$written" ]; then
    result="FOUND A FAULT (input written to $written; see $log)"
  elif [ -z "$runs" ]; then
    result="STOPPED EARLY without libFuzzer's summary (see $log)"
  else
    result=clean
  fi
  [ "$result" = clean ] || found="$found $name"
  echo "   $result; ${runs:-no summary}; executions ${execs:-?}, ${speed:-?} a second; corpus $(ls "$corpus" | wc -l) inputs"
done <"$list"
if [ -n "$found" ]; then
  echo "Fuzzing found faults in:$found" >&2
  exit 1
fi
echo "Every harness ran clean."
