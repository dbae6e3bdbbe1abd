#!/bin/sh
# Installs what the build needs (Debian packages), builds Tesmo natively, with sanitizers and
# cross-built for Windows, and runs every test, the Windows program's end-to-end tests under
# Wine on a virtual display included. Run from anywhere; needs root or sudo.
set -eu
cd "$(dirname "$0")/.."

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
$SUDO apt-get update
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  cmake g++ make libgtest-dev googletest libgmp-dev libmpfr-dev libbenchmark-dev mingw-w64 \
  g++-mingw-w64-x86-64 wine wine64 fonts-wine xvfb x11-utils fonts-wqy-microhei fp-utils imagemagick clang \
  libclang-rt-14-dev dpkg-dev man-db unzip lintian wixl python3

jobs=$(nproc)

# The committed icon is the one its drawing makes (resources/make_icon.sh after an edit).
mkdir -p build
resources/make_icon.sh build/tesmo.ico
cmp -s build/tesmo.ico resources/tesmo.ico ||
  { echo "test-all: resources/tesmo.ico is not what resources/make_icon.sh makes of tesmo-icon.mvg" >&2; exit 1; }

# Cross-built for 64-bit Windows: the libraries, tesmo.exe, its help file and its test driver.
cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
cmake --build build/windows -j "$jobs"

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTESMO_SANITIZE=ON -DTESMO_BUILD_BENCHMARKS=OFF
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

# The tests of cancellation and the watchdog (a computing thread and a stopping one) under
# ThreadSanitizer.
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESMO_TSAN=ON -DTESMO_BUILD_BENCHMARKS=OFF
cmake --build build/tsan -j "$jobs" --target engine_tests scientific_tests core_tests cli_tests tesmo-cli
ctest --test-dir build/tsan --output-on-failure -j "$jobs" -R 'Cancellation|AllocationThreads|CliTimeout|StopRequest'

# Each libFuzzer target (clang, with both sanitizers) for 45 s from its seed corpus.
./scripts/fuzz.sh 45

# The release build, its tests and a short run of every benchmark.
cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Release
cmake --build build/native -j "$jobs"
ctest --test-dir build/native --output-on-failure -j "$jobs"

# The Debian package of tesmo-cli, the Windows zip and the installer, made by scripts/package.sh
# in configurations of their own and checked as a user would: the package checked by lintian,
# installed, run and removed, the zip unpacked and its program started under Wine, the installer
# installed, started through its shortcut, upgraded and uninstalled under Wine.
./scripts/test-packages.sh build/windows

# The Windows program under Wine, driven like a user by the end-to-end test driver.
./scripts/test-e2e.sh build/windows
