#!/bin/sh
# test-packages.sh [WINDOWS_BUILD]: makes the packages with scripts/package.sh, as from a fresh
# clone, and checks them as a user would. The Debian package of tesmo-cli: its control data,
# contents and copyright file, lintian's verdict, then installed with apt-get (as root or
# through sudo; unpacked into a fresh root with dpkg -x when that is not possible), where
# `tesmo-cli --version`, a calculation and `man tesmo-cli` are run, and removed again. The
# Windows zip: its contents, then unpacked into an empty folder whose tesmo.exe the end-to-end
# driver reads and starts under Wine. The Windows installer: installed silently under Wine,
# its program started through the Start-menu shortcut, replaced by a later version, and
# uninstalled silently, leaving nothing. The end-to-end driver comes from the Windows
# cross-build (default build/windows).
set -eu
cd "$(dirname "$0")/.."
windows=${1:-build/windows}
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

source="$PWD"
started=$(date +%s)
./scripts/package.sh
echo "test-packages: scripts/package.sh took $(( $(date +%s) - started )) s" >&2
packages="$PWD/build/package"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$packages/native/CMakeCache.txt")
rm -rf "$work"
mkdir -p "$work"

# ---- The Debian package of tesmo-cli ----------------------------------------------------
set -- "$packages"/tesmo-cli_"$version"_*.deb
[ -f "$1" ] || fail "scripts/package.sh made no tesmo-cli_${version}_*.deb in $packages"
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

# Exactly the program, its compressed man page and changelog and the copyright file, owned by
# root, besides their folders.
contents=$(dpkg-deb -c "$deb")
files=$(printf '%s\n' "$contents" | grep -v '^d' | awk '{print $6}' | sort)
[ "$files" = "./usr/bin/tesmo-cli
./usr/share/doc/tesmo-cli/changelog.gz
./usr/share/doc/tesmo-cli/copyright
./usr/share/man/man1/tesmo-cli.1.gz" ] || fail "unexpected files in the package:
$contents"
expect_match "$contents" "^-rwxr-xr-x root/root .* \./usr/bin/tesmo-cli$" "package contents"
if printf '%s\n' "$contents" | awk '{print $2}' | grep -qv '^root/root$'; then
  fail "a file of the package is not owned by root:
$contents"
fi

# Debian's checks of a package: no error or warning (the informational tags are shown too).
lintian_report=$(lintian --fail-on error,warning --info --pedantic "$deb" 2>&1) ||
  fail "lintian finds fault with $(basename "$deb"):
$lintian_report"
# (As root, lintian says it had better not run so: that line is no finding.)
lintian_report=$(printf '%s\n' "$lintian_report" | grep -v 'running with root privileges' || true)
[ -z "$lintian_report" ] || echo "test-packages: lintian: $lintian_report" >&2

# The licence in Debian's machine-readable form: the MIT (Expat) terms of LICENSE itself.
dpkg-deb -x "$deb" "$work/deb-root"
copyright="$work/deb-root/usr/share/doc/tesmo-cli/copyright"
copyright_text=$(cat "$copyright")
expect_match "$copyright_text" "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$" "copyright"
expect_match "$copyright_text" "^Copyright: [0-9]+ the Tesmo authors$" "copyright"
expect_match "$copyright_text" "^License: Expat$" "copyright"
[ "$(sed -n '/^License: Expat$/,$p' "$copyright" | tail -n +2 | sed 's/^ //; s/^\.$//')" = \
  "$(sed -n '/^Permission is hereby granted/,$p' LICENSE)" ] ||
  fail "the copyright file's licence is not the terms of LICENSE"

# The man page renders without a warning, with the sections a user looks for.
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
cmake --build "$windows" -j "$jobs" --target tesmo-e2e
zip_name="Tesmo-$version-win64"
zip="$packages/$zip_name.zip"
[ -f "$zip" ] || fail "scripts/package.sh made no $zip_name.zip in $packages"
listing=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
[ "$listing" = "$zip_name/LICENSE.txt
$zip_name/README.txt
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
[ "$(tr -d '\r' <"$folder/LICENSE.txt")" = "$(cat LICENSE)" ] && grep -q "$(printf '\r')\$" "$folder/LICENSE.txt" ||
  fail "LICENSE.txt is not LICENSE with CRLF line ends"

# The unpacked program under Wine: its version resource, and its folder started as it is.
. scripts/wine-env.sh
wine_env_start_display
wine_env_prefix "$work/wineprefix" fresh
driver="$windows/shell/tests/e2e/tesmo-e2e.exe"
program="Z:$(printf '%s' "$folder/tesmo.exe" | tr / '\\')"
timeout 300 wine "$driver" --tesmo="$program" \
  --gtest_filter='ProgramFile.*:E2eTest.ProgramFolder*' ||
  fail "the unpacked tesmo.exe failed its checks under Wine"

echo "test-packages: $zip_name.zip unpacks and its program runs under Wine" >&2

# ---- The Windows installer ------------------------------------------------------------
msi="$packages/$zip_name.msi"
[ -f "$msi" ] || fail "scripts/package.sh made no $zip_name.msi in $packages"
wine_env_prefix "$work/wineprefix-msi" fresh
drive_c="$WINEPREFIX/drive_c"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# uninstall_entries: the entries of Programs and Features named Tesmo, each "NAME VALUE" line
# of their key (DisplayName, DisplayVersion, Publisher ...), keys separated by blank lines.
uninstall_entries() {
  wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' |
    awk '/^HKEY/ { if (key != "" && tesmo) print key; key = ""; tesmo = 0 }
         /^    / { key = key $0 "\n"; if ($1 == "DisplayName" && $3 == "Tesmo") tesmo = 1 }
         END { if (key != "" && tesmo) print key }'
}
# tesmo_files: whatever of Tesmo's lies in the prefix: its folder, files and shortcut.
tesmo_files() {
  find "$drive_c" -iname '*tesmo*' -o -iname zarv.chm
}
msi_install() {  # msi_install FILE: silently, as an administrator's deployment does
  timeout 120 wine msiexec /i "$(winepath -w "$1")" /qn || fail "msiexec /i $(basename "$1") /qn failed"
  wineserver -w
}
[ -z "$(tesmo_files)" ] || fail "the fresh prefix has Tesmo already: $(tesmo_files)"
msi_install "$msi"

folder="$drive_c/Program Files/Tesmo"
[ "$(cd "$folder" && ls | sort)" = "LICENSE.txt
tesmo.exe
zarv.chm" ] || fail "unexpected files in Program Files\\Tesmo: $(ls "$folder")"
cmp -s "$folder/LICENSE.txt" "$work/unzipped/$zip_name/LICENSE.txt" || fail "the installed LICENSE.txt differs"
set -- "$drive_c"/users/*/AppData/Roaming/Microsoft/Windows/"Start Menu"/Programs/Tesmo.lnk \
  "$drive_c"/ProgramData/Microsoft/Windows/"Start Menu"/Programs/Tesmo.lnk
shortcut=""
for link in "$@"; do [ -f "$link" ] && shortcut=$link; done
[ -n "$shortcut" ] || fail "no Start-menu shortcut Tesmo.lnk: $(tesmo_files)"
entry=$(uninstall_entries)
[ "$(printf '%s\n' "$entry" | grep -c '^ *DisplayName ')" = 1 ] || fail "not one entry Tesmo in Programs and Features:
$entry"
expect_match "$entry" "^ +DisplayVersion +REG_SZ +$version$" "the entry in Programs and Features"
expect_match "$entry" "^ +Publisher +REG_SZ +the Tesmo authors$" "the entry in Programs and Features"
expect_match "$entry" "^ +UninstallString +REG_EXPAND_SZ +MsiExec.exe /X\{" "the entry in Programs and Features"
# The entry's icon: Programs and Features shows the product icon the installer registered.
icon=$(wine reg query 'HKLM\Software\Classes\Installer\Products' /s 2>/dev/null | tr -d '\r' |
  sed -n 's/^ *ProductIcon *REG_SZ *//p')
[ -n "$icon" ] && [ -s "$(winepath -u "$icon")" ] || fail "the installer registered no product icon ('$icon')"
cmp -s "$(winepath -u "$icon")" resources/tesmo.ico || fail "the registered product icon is not tesmo.ico"

# Started as a click on the shortcut starts it: the program it leads to, in Program Files.
run_log="$work/installed-run.log"
timeout 300 wine "$driver" --shortcut="$(winepath -w "$shortcut")" \
  --gtest_filter='ProgramFile.*:E2eTest.ProgramFolder*' >"$run_log" 2>&1 || {
  cat "$run_log" >&2
  fail "the installed tesmo.exe failed its checks under Wine"
}
expect_match "$(tr -d '\r' <"$run_log")" '^tesmo-e2e: the shortcut leads to C:\\Program Files\\Tesmo\\tesmo.exe$' \
  "the Start-menu shortcut"
echo "test-packages: $zip_name.msi installs silently, its shortcut starts tesmo.exe, which computes" >&2

# A later version (the same files, the same upgrade code) replaces this one in place.
later="$work/Tesmo-99.0.0-win64.msi"
(cd "$packages/windows/msi-stage" && wixl -a x64 -D Version=99.0.0 -D StageDir=. -D IconFile=tesmo.ico \
  -o "$later" "$source/packaging/tesmo.wxs") >/dev/null 2>&1 || fail "wixl could not build a later version"
msi_install "$later"
entry=$(uninstall_entries)
[ "$(printf '%s\n' "$entry" | grep -c '^ *DisplayName ')" = 1 ] || fail "the later version did not replace this one:
$entry"
expect_match "$entry" "^ +DisplayVersion +REG_SZ +99.0.0$" "the entry in Programs and Features after the upgrade"
[ -f "$folder/tesmo.exe" ] || fail "the upgrade left no tesmo.exe"

# Uninstalled silently, as Programs and Features would: nothing of it is left.
product=$(printf '%s\n' "$entry" | sed -n 's/^ *UninstallString *REG_EXPAND_SZ *MsiExec.exe \/X//p')
timeout 120 wine msiexec /x "$product" /qn || fail "msiexec /x $product /qn failed"
wineserver -w
[ -z "$(tesmo_files)" ] || fail "uninstalling left files behind: $(tesmo_files)"
[ -z "$(uninstall_entries)" ] || fail "uninstalling left its entry in Programs and Features"
echo "test-packages: $zip_name.msi upgrades in place and uninstalls silently, leaving nothing" >&2

echo "test-packages: packages made and checked:" >&2
ls -l "$deb" "$zip" "$msi" >&2
