#!/bin/sh
# package.sh: makes Tesmo's packages from the sources, each in a configuration of its own that
# builds only what it ships (no tests, benchmarks or test driver), and puts them in
# build/package/:
#   tesmo-cli_<version>_amd64.deb   tesmo-cli, its man page, changelog and copyright (CPack)
#   Tesmo-<version>-win64.zip       tesmo.exe, zarv.chm, README.txt, LICENSE.txt (CPack)
#   Tesmo-<version>-win64.msi       the installer of tesmo.exe, zarv.chm and LICENSE.txt
#                                   (packaging/tesmo.wxs, built with wixl)
# Installs the Debian packages it needs when they are missing (as root or through sudo).
# TESMO_PACKAGE_MAINTAINER="Name <address>" sets the Debian package's Maintainer field.
set -eu
cd "$(dirname "$0")/.."
. scripts/install-missing.sh
install_missing cmake g++ make dpkg-dev mingw-w64 g++-mingw-w64-x86-64 fp-utils wixl

source="$PWD"
out="$source/build/package"
native="$out/native"
windows="$out/windows"
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6
# CMAKE_SKIP_INSTALL_ALL_DEPENDENCY: CPack installs what is built below instead of building
# every target of the configuration first.
lean="-DCMAKE_BUILD_TYPE=Release -DTESMO_BUILD_TESTS=OFF -DTESMO_BUILD_BENCHMARKS=OFF
  -DTESMO_BUILD_E2E=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON"
# Without the variable the field goes back to the project's default, whatever an earlier run set.
maintainer="-UTESMO_PACKAGE_MAINTAINER"
[ -n "${TESMO_PACKAGE_MAINTAINER:-}" ] && maintainer="-DTESMO_PACKAGE_MAINTAINER=$TESMO_PACKAGE_MAINTAINER"

# shellcheck disable=SC2086
cmake -S . -B "$native" $lean "$maintainer" >/dev/null
cmake --build "$native" -j "$jobs" --target tesmo-cli tesmo-cli-manpage tesmo-cli-changelog >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$native/CMakeCache.txt")
rm -f "$native"/tesmo-cli_*.deb "$out"/*.deb "$out"/*.zip "$out"/*.msi
(cd "$native" && cpack -G DEB >/dev/null)
mv "$native"/tesmo-cli_"$version"_*.deb "$out/"

# shellcheck disable=SC2086
cmake -S . -B "$windows" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake $lean >/dev/null
cmake --build "$windows" -j "$jobs" --target tesmo tesmo-help >/dev/null
(cd "$windows" && cpack -G ZIP >/dev/null)
mv "$windows/Tesmo-$version-win64.zip" "$out/"

# The installer's files: the stripped install of the Windows build, and the icon of the entry
# in Programs and Features. wixl reads its sources by paths relative to where it runs.
stage="$windows/msi-stage"
rm -rf "$stage"
cmake --install "$windows" --prefix "$stage" --strip >/dev/null
cp resources/tesmo.ico "$stage/"
if ! (cd "$stage" && wixl -a x64 -D Version="$version" -D StageDir=. -D IconFile=tesmo.ico \
        -o "$out/Tesmo-$version-win64.msi" "$source/packaging/tesmo.wxs") >"$windows/wixl.log" 2>&1; then
  cat "$windows/wixl.log" >&2
  echo "package: wixl could not build the installer" >&2
  exit 1
fi

echo "package: made in $out:" >&2
ls -l "$out"/*.deb "$out"/*.zip "$out"/*.msi >&2
