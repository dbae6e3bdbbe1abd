#!/bin/sh
# The function keys' results against the exact value rounded to P digits (MPFR reference), at
# every precision 1 to 64: a seed and a number of inputs per function and precision, and the
# counts per function. Usage: scripts/rounding-differential.sh [SEED] [SIZE] [BUILD_DIR]
set -eu
seed=${1:-1}
size=${2:-50}
build=${3:-build/native}
TESMO_ROUNDING_SEED=$seed TESMO_ROUNDING_SIZE=$size \
  "$build/scientific/tests/scientific_tests" \
  --gtest_filter='CorrectRoundingTest.EveryConvertedFunctionMatchesTheExactValueRounded:CorrectRoundingTest.ValuesBesideATieRoundToTheSideTheExactValueLiesOn'
