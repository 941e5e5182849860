#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the dialogue fuzzer FUZZER for SECONDS in JOBS processes (one per core
# unless given): inputs up to 64 KiB, seeded with the inputs of the
# end-to-end cases, with the dictionary beside this script. The environment
# variables TAVIMOR_FUZZ_SECONDS and TAVIMOR_FUZZ_JOBS, when set, take the
# place of SECONDS and JOBS. Fails on any finding: a crash, a failed check, a
# leak, a timeout or running out of memory. Beside FUZZER, the corpus grows
# in corpus/ from run to run; findings go to findings/, the log to fuzz.log.
#
# Usage: fuzz.sh FUZZER SECONDS [JOBS]
set -euo pipefail
if [ $# -lt 2 ]; then
  sed -n '2,/^$/s/^# \{0,1\}//p' "$0" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
fuzzer=$1
seconds=${TAVIMOR_FUZZ_SECONDS:-$2}
jobs=${TAVIMOR_FUZZ_JOBS:-${3:-$(nproc)}}
work=$(dirname "$fuzzer")
seeds=$work/seeds
corpus=$work/corpus
findings=$work/findings
log=$work/fuzz.log

rm -rf "$seeds"
python3 "$here/make_corpus.py" "$seeds"
mkdir -p "$corpus" "$findings"
echo "fuzzing for $seconds s in $jobs processes"
status=0
"$fuzzer" -fork="$jobs" -max_total_time="$seconds" -max_len=65536 \
  -dict="$here/dialogue.dict" -timeout=30 \
  -ignore_crashes=0 -ignore_timeouts=0 -ignore_ooms=0 \
  -artifact_prefix="$findings/" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
# The last progress line holds the executions and the coverage reached.
grep '^#' "$log" | tail -n 1 || true
if [ "$status" != 0 ]; then
  tail -n 60 "$log"
  echo "fuzzing found a fault (exit status $status); see $findings and $log"
fi
exit "$status"
