#!/bin/sh
# The fuzz runner on stand-in harnesses (small scripts in place of libFuzzer programs): every
# harness runs, and the run fails, naming them, for each way a harness can stop on a finding.
set -u
runner=$(dirname "$0")/run_fuzz.sh
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/tests/fuzz"
harness() {  # name, then the body of its script
  printf '#!/bin/sh\n%s\n' "$2" >"$dir/$1"
  chmod +x "$dir/$1"
}
summary='echo "Done 5 runs in 1 second"; echo "stat::number_of_executed_units: 5"'
harness clean "$summary"
harness crashed 'echo "ERROR: libFuzzer: deadly signal"; exit 77'
harness quit 'echo "INFO: Seed: 1"'
harness wrote 'for a in "$@"; do case $a in -artifact_prefix=*) p=${a#*=};; esac; done
echo x >"${p}crash-1"; '"$summary"
harness reads_stdin 'cat >/dev/null; '"$summary"
fail() { echo "FAILED: $*"; exit 1; }

printf '%s\n' "one $dir/clean" "two $dir/clean" >"$dir/tests/fuzz/harnesses.txt"
out=$(sh "$runner" "$dir" 1 2>&1) || fail "clean harnesses gave a failure: $out"
[ "$(echo "$out" | grep -c '^   clean')" -eq 2 ] || fail "not both harnesses ran: $out"

# A harness that reads its input first: the ones after it must still run.
printf '%s\n' "a $dir/reads_stdin" "b $dir/crashed" "c $dir/quit" "d $dir/wrote" "e $dir/clean" \
  >"$dir/tests/fuzz/harnesses.txt"
out=$(sh "$runner" "$dir" 1 2>&1) && fail "findings passed as clean: $out"
echo "$out" | grep -q "found faults in: b c d$" || fail "the failing harnesses are not named: $out"
[ "$(echo "$out" | grep -c '^== ')" -eq 5 ] || fail "not every harness ran: $out"
echo "run_fuzz.sh: every harness runs and every finding fails the run"
