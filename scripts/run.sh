#!/bin/sh
# Installs what the build needs (Debian packages), builds tesmo-cli and starts it. Arguments
# are passed on: without any it reads keys from the terminal line by line.
set -eu
cd "$(dirname "$0")/.."

if ! command -v cmake >/dev/null 2>&1 || ! command -v g++ >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
  $SUDO apt-get update
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends cmake g++ make
fi

cmake -S . -B build/run -DCMAKE_BUILD_TYPE=Release -DTESMO_BUILD_TESTS=OFF -DTESMO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/run -j "$(nproc)" --target tesmo-cli >/dev/null
exec build/run/cli/tesmo-cli "$@"
