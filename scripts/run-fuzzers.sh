#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a set time each, starting from the seeds in
# fuzz/corpus/NAME and growing a working corpus beside the build. An input that breaks a
# target is kept as BUILD/fuzz/findings/NAME-crash-...; the script then ends non-zero.
#   scripts/run-fuzzers.sh BUILD SECONDS [NAME...]
set -uo pipefail
build=${1:?usage: run-fuzzers.sh BUILD SECONDS [NAME...]}
seconds=${2:?usage: run-fuzzers.sh BUILD SECONDS [NAME...]}
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in "$root"/fuzz/fuzz_*.cpp; do n=$(basename "$f" .cpp); names+=("${n#fuzz_}"); done
fi
mkdir -p "$build/fuzz/findings"
failed=()
for name in "${names[@]}"; do
  bin="$build/fuzz/fuzz_$name"
  [ -x "$bin" ] || { echo "fuzz: $bin is not built"; failed+=("$name"); continue; }
  work="$build/fuzz/corpus/$name"
  mkdir -p "$work"
  dict=()
  [ -f "$root/fuzz/$name.dict" ] && dict=(-dict="$root/fuzz/$name.dict")
  echo "== fuzz_$name for ${seconds}s (corpus $work)"
  # Leaks of the process's shared, never-freed assets are not findings.
  ASAN_OPTIONS=detect_leaks=0:${ASAN_OPTIONS:-} "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 "${dict[@]}" -artifact_prefix="$build/fuzz/findings/$name-" \
    "$work" "$root/fuzz/corpus/$name" 2>"$build/fuzz/$name.log"
  status=$?
  grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb)|^#[0-9]+.*DONE" "$build/fuzz/$name.log" | tail -3
  if [ $status -ne 0 ]; then
    echo "fuzz_$name FOUND A FAULT (status $status):"
    grep -E "ERROR|runtime error|property does not hold|Test unit written" "$build/fuzz/$name.log" | head -5
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: faults in: ${failed[*]} (inputs in $build/fuzz/findings, logs in $build/fuzz/*.log)"
  exit 1
fi
echo "fuzz: no faults found"
