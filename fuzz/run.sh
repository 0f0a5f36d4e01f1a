#!/usr/bin/env bash
# fuzz/run.sh SECONDS [TARGET...]: builds the libFuzzer targets with clang in build-fuzz/ (the
# layer's libraries and the targets only, with AddressSanitizer and UndefinedBehaviorSanitizer),
# then runs each target for SECONDS over a scratch copy of its seed corpus and regression inputs.
# Exits non-zero on the first finding; libFuzzer leaves the input that failed as crash-* (or
# leak-*, timeout-*, oom-*) in build-fuzz/findings/TARGET. The sanitizer half of the test
# command runs it for a few seconds a target; longer runs are for people (see the README).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-5}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(image path text region script wsprintf)
build=$root/build-fuzz

args=()
for t in "${targets[@]}"; do args+=(-t "fuzz_$t"); done
bash "$root/tools/build.sh" -q "${args[@]}" "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DSUITE_FUZZ=ON -DSUITE_WITH_QT=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo

for t in "${targets[@]}"; do
  corpus=$build/corpus/$t findings=$build/findings/$t
  mkdir -p "$corpus" "$findings"
  cp -n "$root/fuzz/corpus/$t/"* "$root/fuzz/regressions/$t/"* "$corpus/" 2>/dev/null || true
  echo "fuzz_$t: $seconds s"
  # Inputs are small; a run past 10 s or 2 GiB is a finding, like a crash.
  log=$findings/last-run.log
  status=0
  (cd "$findings" && ASAN_OPTIONS=detect_leaks=1 "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 "$corpus") >"$log" 2>&1 || status=$?
  grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units)|ERROR|SUMMARY|runtime error" "$log" || true
  if ((status)); then
    echo "fuzz_$t: finding, see $log and $findings" >&2
    exit 1
  fi
done
