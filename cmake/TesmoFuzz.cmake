# TesmoFuzz.cmake: the instrumentation of a fuzzing build (TESMO_FUZZ=ON, clang only).
# Every library is compiled with libFuzzer's coverage hooks (fuzzer-no-link) and with
# AddressSanitizer and UndefinedBehaviorSanitizer (the check of double-to-integer conversions
# named too, as in the sanitizer build); the targets of fuzz/ add libFuzzer's main when they
# link. Undefined behaviour aborts, so that libFuzzer records it as a crash.
if(NOT TESMO_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "TESMO_FUZZ needs clang (libFuzzer): configure with CXX=clang++")
endif()
if(TESMO_BUILD_TESTS OR TESMO_BUILD_BENCHMARKS)
  message(FATAL_ERROR "TESMO_FUZZ builds only the fuzz targets: add "
                      "-DTESMO_BUILD_TESTS=OFF -DTESMO_BUILD_BENCHMARKS=OFF")
endif()
# TESMO_FUZZ_LONG_RUN=ON builds for long runs by hand: AddressSanitizer is left out and the
# comparisons of the engine and the scientific functions (mostly the loops over the words of a
# number) are not traced, while their branches still count as coverage. A key sequence then runs
# several times faster; undefined behaviour and every invariant are still checked.
option(TESMO_FUZZ_LONG_RUN "Fuzz targets for long runs: UndefinedBehaviorSanitizer only" OFF)
if(NOT TESMO_FUZZ_LONG_RUN)
  set(tesmo_fuzz_sanitizers address,undefined,float-cast-overflow)
  # The engine's per-thread block cache would hide a leaked or overrun block from the sanitizer.
  add_compile_definitions(TESMO_NO_BLOCK_CACHE)
else()
  set(tesmo_fuzz_sanitizers undefined,float-cast-overflow)
endif()
# -UNDEBUG: the assertions of the libraries are invariants, which a fuzz run is there to check
# (RelWithDebInfo would compile them out).
add_compile_options(-fsanitize=fuzzer-no-link,${tesmo_fuzz_sanitizers} -fno-sanitize-recover=all
                    -fno-omit-frame-pointer -UNDEBUG)
add_link_options(-fsanitize=${tesmo_fuzz_sanitizers})
