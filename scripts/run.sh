#!/bin/sh
# Builds the calculator and starts its window: under Wine on Linux (installing what it needs
# with apt-get and setting up a Wine prefix with a Chinese font on first use), natively in a
# Windows shell such as MSYS2. Without a display it says so and starts tesmo-cli, the
# calculator in a terminal, instead. Arguments are passed on to the program (tesmo.exe takes
# P, R and W options such as /P64; tesmo-cli takes --help).
set -eu
cd "$(dirname "$0")/.."

. scripts/install-missing.sh

case "$(uname -s)" in
  MINGW* | MSYS* | CYGWIN*)
    # A Windows shell: CMake and a MinGW-w64 g++ must be on the PATH.
    cmake -S . -B build/win -DCMAKE_BUILD_TYPE=Release -DTESMO_BUILD_TESTS=OFF -DTESMO_BUILD_BENCHMARKS=OFF
    cmake --build build/win --target tesmo
    exec build/win/shell/tesmo.exe "$@"
    ;;
esac

if [ -z "${DISPLAY:-}" ]; then
  echo "run: no display (DISPLAY is not set), so the calculator window cannot be shown;" >&2
  echo "run: starting tesmo-cli, the calculator in this terminal, instead" >&2
  command -v dpkg >/dev/null 2>&1 && install_missing cmake g++ make
  cmake -S . -B build/run -DCMAKE_BUILD_TYPE=Release -DTESMO_BUILD_TESTS=OFF -DTESMO_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build build/run -j "$(nproc)" --target tesmo-cli >/dev/null
  exec build/run/cli/tesmo-cli "$@"
fi

# fonts-wine: Wine's Marlett, which draws the caption buttons of the frames.
install_missing cmake make mingw-w64 g++-mingw-w64-x86-64 wine wine64 fonts-wine fonts-wqy-microhei fp-utils \
  x11-utils
cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  --no-warn-unused-cli >/dev/null
cmake --build build/windows -j "$(nproc)" --target tesmo tesmo-help >/dev/null

. scripts/wine-env.sh
trap - EXIT INT TERM  # the window stays the user's: nothing to clean up when it closes
# The prefix keeps the calculator's settings (win.ini) from one run to the next.
wine_env_prefix build/wine-run/prefix
exec wine build/windows/shell/tesmo.exe "$@"
