#!/usr/bin/env bash
# Runs clang-tidy, with the checks of .clang-tidy, over source files from the compile commands
# of a build, JOBS files at a time. Prints each finding once; ends non-zero when there was one.
#   scripts/run-tidy.sh BUILD JOBS FILE...
set -uo pipefail
build=${1:?usage: run-tidy.sh BUILD JOBS FILE...}
jobs=${2:?usage: run-tidy.sh BUILD JOBS FILE...}
shift 2
[ -f "$build/compile_commands.json" ] || { echo "tidy: no $build/compile_commands.json (configure first)" >&2; exit 2; }
[ $# -gt 0 ] || { echo "tidy: no files" >&2; exit 2; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
printf '%s\n' "$@" | xargs -P "$jobs" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null >"$out"
status=$?
# A header's finding shows once, however many sources include it.
findings=$(grep -E '^/.*: (warning|error): ' "$out" | sort -u)
if [ -n "$findings" ]; then
  echo "$findings"
  echo "tidy: $(echo "$findings" | wc -l) findings in $# files"
  exit 1
fi
if [ $status -ne 0 ]; then
  cat "$out"
  echo "tidy: clang-tidy failed (status $status)"
  exit 1
fi
echo "tidy: no findings in $# files"
