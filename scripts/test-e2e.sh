#!/bin/sh
# test-e2e.sh [BUILD_DIR] [driver options]: the end-to-end tests of tesmo.exe. Starts a
# private virtual display, makes a fresh Wine prefix in BUILD_DIR/e2e (TESMO_E2E_KEEP_PREFIX=1
# reuses an existing one), and runs the test driver, which starts tesmo.exe and drives it like
# a user: in Wine's desktop, then once more for the few tests that need each window on the X
# display itself. Screenshots land in BUILD_DIR/e2e/screenshots. BUILD_DIR is the Windows
# cross-build (default build/windows); driver options are GoogleTest's, such as
# --gtest_filter=*Paste*.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/windows}
[ $# -gt 0 ] && shift

tesmo="$build/shell/tesmo.exe"
driver="$build/shell/tests/e2e/tesmo-e2e.exe"
for file in "$tesmo" "$driver"; do
  if [ ! -f "$file" ]; then
    echo "test-e2e: $file is missing; build the Windows cross-build first" >&2
    exit 1
  fi
done

. scripts/wine-env.sh
# Room for the scientific layout at 192 DPI (about 1100 pixels wide), which the DPI tests start.
WINE_ENV_SCREEN=1600x1200
shots="$build/e2e/screenshots"
watcher=""
trap '[ -n "$watcher" ] && kill "$watcher" 2>/dev/null; wine_env_cleanup' EXIT

wine_env_start_display
if [ "${TESMO_E2E_KEEP_PREFIX:-0}" = 1 ]; then
  wine_env_prefix "$build/e2e/wineprefix"
else
  wine_env_prefix "$build/e2e/wineprefix" fresh
fi
# The windows get real frames (caption "Tesmo", the icon) in Wine's desktop, which fills the screen.
wine_env_virtual_desktop "$WINE_ENV_SCREEN"

rm -rf "$shots"
mkdir -p "$shots"
# The driver asks for a screenshot by creating NAME.request, which holds the area to keep
# (WxH+X+Y, empty for the whole screen), and waits for NAME.png.
(
  while :; do
    for request in "$shots"/*.request; do
      [ -e "$request" ] || continue
      name=${request%.request}
      area=$(cat "$request")
      import -display "$DISPLAY" -window root ${area:+-crop "$area" +repage} "$name.partial.png" &&
        mv "$name.partial.png" "$name.png"
      rm -f "$request"
    done
    sleep 0.05
  done
) &
watcher=$!

echo "test-e2e: running the end-to-end tests on display $DISPLAY" >&2
status=0
timeout 900 wine "$driver" --tesmo="$(winepath -w "$tesmo")" --shots="$(winepath -w "$shots")" "$@" || status=$?

# Then the tests of BareDisplayTest, without Wine's desktop: each window an X window of its own
# with no window manager, as in a bare X session. The driver runs those the options select.
# (The desktop goes with the last program of the first pass; one that does not end is ended.)
timeout 60 wineserver -w || wineserver -k
wine_env_no_virtual_desktop
echo "test-e2e: running the bare-display tests on display $DISPLAY" >&2
TESMO_E2E_BARE_DISPLAY=1 timeout 300 wine "$driver" --tesmo="$(winepath -w "$tesmo")" \
  --shots="$(winepath -w "$shots")" "$@" || status=$?
echo "test-e2e: screenshots in $shots" >&2
exit "$status"
