#!/bin/sh
# Builds the side-by-side benchmark in a release build, runs it long enough for stable medians
# and rewrites bench/README.md with the table it prints. Needs libmpfr-dev and libgmp-dev
# (scripts/test-all.sh installs them). TESMO_BUILD_DIR picks another release build directory.
# Extra arguments go to the benchmark, e.g.
#   ./scripts/bench-report.sh --benchmark_min_time=2
set -eu
cd "$(dirname "$0")/.."

build="${TESMO_BUILD_DIR:-build/native}"  # any release build directory
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target side_by_side_bench

table=$(mktemp)
trap 'rm -f "$table"' EXIT
"$build/bench/side_by_side_bench" --benchmark_min_time=0.5 "--report=$table" "$@"

{
  cat <<'HEAD'
# Benchmarks

Timing goals are checked here, with Google Benchmark, never in unit tests:

- `engine_bench`, `scientific_bench`, `core_bench`: the cost of everyday operations, functions
  and keys on their own.
- `digit_loops_bench`: the word-digit loops where each one dominates: long products at
  schoolbook, Karatsuba and transform sizes, long remainders, long sums and differences, radix
  conversion both ways, the factorial's range product and 2π to many digits. Its rows have no
  target of their own; they are compared with the same rows of an earlier build, in one run.
- `side_by_side_bench`: Tesmo against the reference libraries on the same inputs in the same
  run: MPFR (at the same number of decimal digits, converted to bits) for the scientific
  functions, GMP's `mpq` for fraction sums, products and quotients, and GMP's `mpz` for the exact
  integer work of the big numbers (the factorial or power, then all its digits as text). Each
  iteration times a batch of Tesmo and a batch of the reference, alternating which goes first,
  so that a busy machine slows both alike; the verdict is the ratio of the two medians. Rows
  without a reference are judged on Tesmo's own median. MPFR and GMP are linked into this
  benchmark only; the product links nothing but the C++ standard library.

What the rows measure:

- `<function> @32`, `@64`: the scientific function as the key computes it, correctly rounded to
  32 or 64 digits (radix 10), called directly, against the same MPFR function, which rounds
  correctly in binary (`mpfr_sinu`/`cosu`/`tanu` with 360 or 400 for degrees and grads;
  Γ(x + 1) for x!). Target: within 10× of MPFR.
- `RatAdd`, `RatMul`, `RatDiv`: two trimmed fractions of full length (π·e/ln 10 and
  (ln 2 + √e)/π), against `mpq_add`, `mpq_mul`, `mpq_div` on the same values. Target: no slower.
- `key <function> @64`: the function key pressed in the calculator core at precision 64 (with
  Inv and Hyp where needed), the display rendered. Target: under 1 ms.
- `EngineSetup (2, 65)`: the set-up for binary at precision 65 (the built-in
  table is precise enough for it, so it is loaded, not computed). Target:
  under 1 ms.
- `Int of ...`: the integer part (`RatInt`, one exact division) of 100000!/3 and of 10^6-digit
  values over 3 and over a 64-digit denominator, against GMP's `mpz_tdiv_q` on the same two
  integers. Targets: under 100 ms for 100000!/3, under 1 s for the 10^6-digit values.
- Big numbers, from key to display through the core (the keys typed, the result shown), against
  GMP's `mpz` computing the same integer exactly and writing all its digits (MPFR's Γ for
  99999.5!). Targets: the absolute times named in the row.
- `n! compute vs mpz_fac_ui` (100000! and 1000000!): the exact integer factorial the key holds
  (`NumFactorial`, from the prime factorisation), against GMP's `mpz_fac_ui`. Target: within 2×
  (the goal is 1.2×).
- `n! key to display vs mpz_fac_ui + quotient by 10^k`: the factorial key through the core, its
  32 digits shown, against `mpz_fac_ui` and one `mpz_tdiv_q` by the power of ten that leaves 32
  digits (the power made beforehand). Target: within 1.5×.
- `2π to N digits vs mpfr_const_pi`: the 2π the reduction of radian angles forms (the
  Chudnovsky series by binary splitting), against MPFR's π at the same bits, its cache emptied
  before each call. Target: within 2×.
- `sin of n! radians @64 vs mpfr_sin`: the sine of a radian angle of 77,338 (20000!) and
  166,714 (40000!) digits at precision 64, against `mpfr_sin` on the same integer, MPFR's cache
  of π emptied before each call (Tesmo forms its 2π for every reduction). Target: within 10×.

Regenerate this page (a few minutes; the machine should be otherwise idle for absolute times):

    ./scripts/bench-report.sh

CI runs every benchmark briefly (`ctest`), the side-by-side one with one sample per row.

## Side by side
HEAD
  echo
  echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores, $(uname -m)."
  echo
  cat "$table"
} > bench/README.md
echo "bench/README.md rewritten"
