#!/bin/sh
# The sine and cosine of the largest radian angles (39 to 78 million digits, past the size of the
# largest value held for their 2 pi) against MPFR's, at 32 and 64 digits: a release build and
# the one test that README's test command skips (some minutes, about 2 GB at the largest).
# TESMO_BUILD_DIR picks another release build directory.
set -eu
cd "$(dirname "$0")/.."
build="${TESMO_BUILD_DIR:-build/native}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target scientific_tests
TESMO_HUGE_ANGLES=1 "$build/scientific/tests/scientific_tests" \
  --gtest_filter='HugeAngleTest.TheLargestRadianAnglesAreReducedAsByMpfr'
