# wine-env.sh: sourced by the scripts that run Tesmo under Wine. Provides a virtual display
# (Xvfb) when there is none, a Wine prefix with a substitute font for the Chinese texts, and a
# clean-up of both on every exit of the sourcing shell.
#
#   . scripts/wine-env.sh
#   wine_env_start_display        # always a private Xvfb (tests)  -> exports DISPLAY
#   wine_env_prefix DIR [fresh]   # exports WINEPREFIX, creates the prefix on first use
#   wine_env_virtual_desktop WxH  # windows open in Wine's desktop, framed by Wine itself
#   wine_env_no_virtual_desktop   # each window an X window of its own
#   wine_env_cleanup              # runs from the EXIT trap as well

# Xvfb display numbers tried for a private display.
WINE_ENV_DISPLAYS="90 91 92 93 94 95 96 97 98 99"
WINE_ENV_XVFB_PID=""
WINE_ENV_PREFIX=""

# wine_env_wait SECONDS COMMAND...: polls COMMAND until it succeeds or the deadline passes.
wine_env_wait() {
  wine_env_deadline=$(( $(date +%s) + $1 ))
  shift
  while ! "$@" >/dev/null 2>&1; do
    if [ "$(date +%s)" -ge "$wine_env_deadline" ]; then return 1; fi
    sleep 0.1
  done
}

# Starts Xvfb on the first free display of :90..:99 and exports DISPLAY; the screen is
# WINE_ENV_SCREEN pixels (WxH, default 1024x768). A display whose lock
# file exists belongs to someone else; if two starters race for one number, Xvfb refuses the
# second and the next number is tried.
wine_env_start_display() {
  for number in $WINE_ENV_DISPLAYS; do
    [ -e "/tmp/.X${number}-lock" ] && continue
    Xvfb ":$number" -screen 0 "${WINE_ENV_SCREEN:-1024x768}x24" -nolisten tcp >/dev/null 2>&1 &
    WINE_ENV_XVFB_PID=$!
    if wine_env_wait 10 xdpyinfo -display ":$number" && kill -0 "$WINE_ENV_XVFB_PID" 2>/dev/null; then
      export DISPLAY=":$number"
      return 0
    fi
    kill "$WINE_ENV_XVFB_PID" 2>/dev/null
    wait "$WINE_ENV_XVFB_PID" 2>/dev/null
    WINE_ENV_XVFB_PID=""
  done
  echo "wine-env: no free X display among :90..:99" >&2
  return 1
}

# wine_env_prefix DIR [fresh]: uses DIR as the Wine prefix, creating it when it is missing
# (or always with "fresh"). The prefix gets the font replacement that renders the dialogs'
# "宋体" (SimSun) with WenQuanYi Micro Hei. Its text is drawn as wide as it is measured: the
# Sharp face of Zen Hei draws its bitmap strikes narrower than it measures them, so a right-
# aligned display line of 32 digits lost its leading digit off the left edge while a gap stayed
# on the right; the plain Zen Hei face leaves the hyphen of "-", "+/-" and "F-E" blank on the
# 9-point keys. A prefix made with another replacement gets this one.
#
# The prefix also gets Wine's Marlett (package fonts-wine) in its Fonts folder: Wine draws the
# frames' caption buttons and the check marks with it, and Debian's Wine 8 does not look for it
# in /usr/share/wine/fonts by itself, so that without it the buttons show the letters "0 1 r".
# Only Marlett: Wine's Tahoma there would change the dialogs' font from the one tested.
wine_env_font="WenQuanYi Micro Hei"
wine_env_marlett=/usr/share/wine/fonts/marlett.ttf
wine_env_prefix() {
  WINE_ENV_PREFIX=$(mkdir -p "$1" && cd "$1" && pwd)
  export WINEPREFIX="$WINE_ENV_PREFIX"
  export WINEDEBUG=-all
  # No Mono or Gecko: Wine would offer to download them, and the machine has no network.
  export WINEDLLOVERRIDES="mscoree=;mshtml="
  if [ "${2:-}" = fresh ]; then
    wineserver -k 2>/dev/null || true
    rm -rf "$WINE_ENV_PREFIX"
    mkdir -p "$WINE_ENV_PREFIX"
  fi
  marker="$WINE_ENV_PREFIX/.tesmo-fonts"
  [ -f "$marker" ] && [ "$(cat "$marker")" = "$wine_env_font + Marlett" ] && return 0
  echo "wine-env: setting up the Wine prefix $WINE_ENV_PREFIX" >&2
  wineboot -i >/dev/null 2>&1 || { echo "wine-env: wineboot failed" >&2; return 1; }
  if [ -f "$wine_env_marlett" ]; then
    cp "$wine_env_marlett" "$WINE_ENV_PREFIX/drive_c/windows/Fonts/marlett.ttf"
  else
    echo "wine-env: $wine_env_marlett is missing (package fonts-wine): the caption buttons show letters" >&2
  fi
  reg_file="$WINE_ENV_PREFIX/tesmo-fonts.reg"
  # regedit reads .reg files in UTF-16 (with a byte-order mark) for non-ASCII names.
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
    "\"宋体\"=\"$wine_env_font\"" "\"SimSun\"=\"$wine_env_font\"" '' |
    iconv -f UTF-8 -t UTF-16 >"$reg_file"
  wine regedit /S "$reg_file" >/dev/null 2>&1 || { echo "wine-env: regedit failed" >&2; return 1; }
  # The registry reaches the disk when the server ends.
  wineserver -w
  echo "$wine_env_font + Marlett" >"$marker"
}

# wine_env_virtual_desktop WxH: the programs of the prefix open their windows in Wine's own
# desktop of that size (one X window at the screen's corner), where Wine draws the frames of
# Windows: the caption, the icon and the frame buttons, with no window manager needed.
wine_env_virtual_desktop() {
  reg_file="$WINE_ENV_PREFIX/tesmo-desktop.reg"
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Explorer]' '"Desktop"="Default"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]' "\"Default\"=\"$1\"" '' >"$reg_file"
  wine regedit /S "$reg_file" >/dev/null 2>&1 || { echo "wine-env: regedit failed" >&2; return 1; }
  wineserver -w
}

# wine_env_no_virtual_desktop: the programs of the prefix open each window as an X window of
# its own on the display, as in a plain X session (with no window manager on a private Xvfb).
wine_env_no_virtual_desktop() {
  reg_file="$WINE_ENV_PREFIX/tesmo-no-desktop.reg"
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Explorer]' '"Desktop"=-' '' >"$reg_file"
  wine regedit /S "$reg_file" >/dev/null 2>&1 || { echo "wine-env: regedit failed" >&2; return 1; }
  wineserver -w
}

# Ends the Wine processes of our prefix and our Xvfb; safe to call more than once.
wine_env_cleanup() {
  if [ -n "$WINE_ENV_PREFIX" ]; then
    WINEPREFIX="$WINE_ENV_PREFIX" wineserver -k 2>/dev/null || true
  fi
  if [ -n "$WINE_ENV_XVFB_PID" ]; then
    kill "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    wait "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    WINE_ENV_XVFB_PID=""
  fi
}

trap 'wine_env_cleanup' EXIT
trap 'exit 130' INT TERM
