# TesmoFuzz.cmake: the instrumentation of a fuzzing build (TESMO_FUZZ=ON, clang only).
# Every library is compiled with libFuzzer's coverage hooks (fuzzer-no-link) and with
# AddressSanitizer and UndefinedBehaviorSanitizer; the targets of fuzz/ add libFuzzer's main
# when they link. Undefined behaviour aborts, so that libFuzzer records it as a crash.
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
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
# The engine's per-thread block cache would hide a leaked or overrun block from the sanitizer.
add_compile_definitions(TESMO_NO_BLOCK_CACHE)
add_link_options(-fsanitize=address,undefined)
