#!/bin/sh
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and UndefinedBehaviorSanitizer
# on, UB aborting) in build/fuzz and runs each for a bounded time from a fresh copy of its seed
# corpus, with its dictionary fuzz/<target>.dict where there is one. Any finding (crash, broken
# invariant, leak, timeout, out-of-memory) stops the script with a non-zero status; the
# reproducer is left in build/fuzz/run/<target>/.
# Usage: scripts/fuzz.sh [seconds per target, default 45] [target...]
set -eu
cd "$(dirname "$0")/.."

seconds=${1:-45}
[ $# -gt 0 ] && shift
targets=${*:-fuzz_text_reading fuzz_keys fuzz_paste fuzz_options}
jobs=$(nproc)

CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESMO_FUZZ=ON \
  -DTESMO_BUILD_TESTS=OFF -DTESMO_BUILD_BENCHMARKS=OFF
# shellcheck disable=SC2086
cmake --build build/fuzz -j "$jobs" --target $targets

for target in $targets; do
  case $target in
    fuzz_keys) max_len=96 ;;          # about 90 keys; longer inputs mostly wait for the watchdog
    fuzz_text_reading) max_len=128 ;;
    *) max_len=256 ;;
  esac
  work=build/fuzz/run/$target
  rm -rf "$work"
  mkdir -p "$work/corpus"
  cp fuzz/corpus/$target/* "$work/corpus/"
  dictionary=
  if [ -f "fuzz/$target.dict" ]; then dictionary="-dict=fuzz/$target.dict"; fi
  echo "== $target: $seconds s"
  # -timeout: one input may run 25 s although the key target's watchdog stops it after 60 ms;
  # a slower input is a stop that does not work.
  if ! "build/fuzz/fuzz/$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=25 \
       -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$work/" $dictionary "$work/corpus" \
       > "$work/log" 2>&1; then
    tail -n 60 "$work/log"
    echo "fuzz: $target found a fault; reproducer and log in $work/" >&2
    exit 1
  fi
  grep -E 'DONE|stat::number_of_executed_units' "$work/log" || true
done
