#!/bin/sh
# The sine and cosine of the longest radian angles (10, 39 and 78 million digits; past about 39
# million their 2 pi is longer than the largest value held) against MPFR's, at 32 and 64 digits:
# a release build and the one test that README's test command skips (some minutes, about 2 GB
# at the largest).
# TESMO_BUILD_DIR picks another release build directory.
set -eu
cd "$(dirname "$0")/.."
build="${TESMO_BUILD_DIR:-build/native}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target scientific_tests
TESMO_HUGE_ANGLES=1 "$build/scientific/tests/scientific_tests" \
  --gtest_filter='HugeAngleTest.TheLargestRadianAnglesAreReducedAsByMpfr'
