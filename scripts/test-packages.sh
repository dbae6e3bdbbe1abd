#!/bin/sh
# test-packages.sh [NATIVE_BUILD] [WINDOWS_BUILD]: makes the two packages with CPack and checks
# them as a user would. The Debian package of tesmo-cli (from the native build, default
# build/native): its control data and contents, then installed with apt-get (as root or
# through sudo; unpacked into a fresh root with dpkg -x when that is not possible), where
# `tesmo-cli --version`, a calculation and `man tesmo-cli` are run, and removed again. The
# Windows zip (from the cross-build, default build/windows): its contents, then unpacked into
# an empty folder whose tesmo.exe the end-to-end driver reads and starts under Wine.
set -eu
cd "$(dirname "$0")/.."
native=${1:-build/native}
windows=${2:-build/windows}
jobs=$(nproc)
work="$PWD/build/packages"

fail() {
  echo "test-packages: $*" >&2
  exit 1
}
# expect_match TEXT PATTERN WHAT: fails unless TEXT has a line matching the extended PATTERN.
expect_match() {
  printf '%s\n' "$1" | grep -Eq -- "$2" || fail "$3: no line matches '$2' in:
$1"
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$native/CMakeCache.txt")
[ -n "$version" ] || fail "$native is not configured; configure the native build first"
rm -rf "$work"
mkdir -p "$work"

# ---- The Debian package of tesmo-cli ----------------------------------------------------
cmake --build "$native" -j "$jobs" --target tesmo-cli tesmo-cli-manpage
rm -f "$native"/tesmo-cli_*.deb
(cd "$native" && cpack -G DEB >/dev/null)
set -- "$native"/tesmo-cli_"$version"_*.deb
[ -f "$1" ] || fail "cpack made no tesmo-cli_${version}_*.deb in $native"
deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

info=$(dpkg-deb -I "$deb")
expect_match "$info" "^ Package: tesmo-cli$" "control data"
expect_match "$info" "^ Version: $version$" "control data"
expect_match "$info" "^ Section: math$" "control data"
expect_match "$info" "^ Priority: optional$" "control data"
expect_match "$info" "^ Maintainer: .+ <.+@.+>$" "control data"
expect_match "$info" "^ Description: exact-fraction calculator for the terminal$" "control data"
# The dependencies are the ones dpkg-shlibdeps computed, with their minimum versions.
expect_match "$info" "^ Depends: .*libc6 \(>= [0-9]" "computed dependencies"
expect_match "$info" "^ Depends: .*libstdc\+\+6 \(>= [0-9]" "computed dependencies"

# Exactly the program and its compressed man page, owned by root, besides their folders.
contents=$(dpkg-deb -c "$deb")
files=$(printf '%s\n' "$contents" | grep -v '^d' | awk '{print $6}' | sort)
[ "$files" = "./usr/bin/tesmo-cli
./usr/share/man/man1/tesmo-cli.1.gz" ] || fail "unexpected files in the package:
$contents"
expect_match "$contents" "^-rwxr-xr-x root/root .* \./usr/bin/tesmo-cli$" "package contents"
if printf '%s\n' "$contents" | awk '{print $2}' | grep -qv '^root/root$'; then
  fail "a file of the package is not owned by root:
$contents"
fi

# The man page renders without a warning, with the sections a user looks for.
dpkg-deb -x "$deb" "$work/deb-root"
page="$work/deb-root/usr/share/man/man1/tesmo-cli.1.gz"
gzip -t "$page" || fail "the man page is not a valid gzip file"
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || true
[ -z "$warnings" ] || fail "the man page renders with warnings:
$warnings"
check_manual() {  # check_manual TEXT: the rendered page
  for heading in NAME SYNOPSIS DESCRIPTION KEYS OPTIONS "EXIT STATUS" EXAMPLES; do
    expect_match "$1" "^$heading$" "man page"
  done
  expect_match "$1" "tesmo-cli - exact-fraction calculator for the terminal" "man page"
  expect_match "$1" "^ +--version$" "man page"
  expect_match "$1" "Tesmo $version" "man page"
}
check_manual "$(MANWIDTH=80 man -l "$page" 2>/dev/null)"

# check_program PROGRAM: what a user runs first.
check_program() {
  [ "$("$1" --version)" = "tesmo-cli $version" ] || fail "$1 --version printed '$("$1" --version)'"
  [ "$("$1" '2*(3+4)=')" = "14." ] || fail "$1 '2*(3+4)=' printed '$("$1" '2*(3+4)=')'"
}

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo -n"; fi
installed=0
if ! $SUDO true 2>/dev/null; then
  echo "test-packages: neither root nor sudo: checking the package unpacked in $work/deb-root" >&2
elif dpkg-query -W -f '${Status}' tesmo-cli 2>/dev/null | grep -q ' installed$'; then
  echo "test-packages: a tesmo-cli package is installed already and is left alone: checking the package unpacked in $work/deb-root" >&2
else
  installed=1
fi

if [ "$installed" = 1 ]; then
  # As a user installs a downloaded package: apt-get checks the dependencies, dpkg installs.
  apt_options="-o DPkg::Lock::Timeout=120 -y --no-install-recommends"
  trap '$SUDO env DEBIAN_FRONTEND=noninteractive apt-get $apt_options purge tesmo-cli >/dev/null 2>&1 || true' EXIT
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get $apt_options install "$deb" >/dev/null ||
    fail "apt-get could not install $deb"
  program=$(command -v tesmo-cli) || fail "tesmo-cli is not on the PATH after installing"
  [ "$program" = /usr/bin/tesmo-cli ] || fail "tesmo-cli runs from $program, not /usr/bin"
  check_program tesmo-cli
  if [ -f /usr/share/man/man1/tesmo-cli.1.gz ]; then
    check_manual "$(MANWIDTH=80 man tesmo-cli 2>/dev/null)"
  else
    # Minimal images tell dpkg to leave out /usr/share/man (path-exclude in dpkg.cfg.d).
    echo "test-packages: dpkg left out the man page (path-exclude); it was checked in the package" >&2
  fi
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get $apt_options purge tesmo-cli >/dev/null ||
    fail "apt-get could not remove tesmo-cli"
  trap - EXIT
  [ ! -e /usr/bin/tesmo-cli ] && [ ! -e /usr/share/man/man1/tesmo-cli.1.gz ] ||
    fail "removing tesmo-cli left its files behind"
  echo "test-packages: $(basename "$deb") installs, runs, shows its man page and is removed" >&2
else
  check_program "$work/deb-root/usr/bin/tesmo-cli"
  echo "test-packages: $(basename "$deb") unpacks, runs and shows its man page" >&2
fi

# ---- The Windows zip ----------------------------------------------------------------------
cmake --build "$windows" -j "$jobs" --target tesmo tesmo-help tesmo-e2e
zip_name="Tesmo-$version-win64"
rm -f "$windows/$zip_name.zip"
(cd "$windows" && cpack -G ZIP >/dev/null)
zip="$windows/$zip_name.zip"
[ -f "$zip" ] || fail "cpack made no $zip_name.zip in $windows"
listing=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
[ "$listing" = "$zip_name/README.txt
$zip_name/tesmo.exe
$zip_name/zarv.chm" ] || fail "unexpected files in $zip_name.zip:
$listing"

mkdir "$work/unzipped"
unzip -q "$zip" -d "$work/unzipped"
folder="$work/unzipped/$zip_name"
# The readme opens in Notepad as Unicode: a UTF-8 byte-order mark and CRLF line ends.
[ "$(head -c 3 "$folder/README.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
  fail "README.txt does not start with a UTF-8 byte-order mark"
[ "$(grep -c "$(printf '\r')\$" "$folder/README.txt")" = "$(wc -l <"$folder/README.txt")" ] ||
  fail "README.txt has lines without CRLF"
expect_match "$(cat "$folder/README.txt")" "Tesmo $version" "README.txt"

# The unpacked program under Wine: its version resource, and its folder started as it is.
. scripts/wine-env.sh
wine_env_start_display
wine_env_prefix "$work/wineprefix" fresh
driver="$windows/shell/tests/e2e/tesmo-e2e.exe"
program="Z:$(printf '%s' "$folder/tesmo.exe" | tr / '\\')"
timeout 300 wine "$driver" --tesmo="$program" \
  --gtest_filter='ProgramFile.*:E2eTest.ProgramFolder*' ||
  fail "the unpacked tesmo.exe failed its checks under Wine"

echo "test-packages: packages made and checked:" >&2
ls -l "$deb" "$(cd "$windows" && pwd)/$zip_name.zip" >&2
