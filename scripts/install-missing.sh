# install-missing.sh: sourced by the scripts a newcomer starts first.
#   install_missing PACKAGE...: installs the Debian packages that are not installed yet, with
#   apt-get (as root or through sudo); does nothing when all are there.
install_missing() {
  if [ "$(id -u)" -eq 0 ]; then install_sudo=""; else install_sudo="sudo"; fi
  missing=""
  for package in "$@"; do
    dpkg -s "$package" >/dev/null 2>&1 || missing="$missing $package"
  done
  [ -z "$missing" ] && return 0
  echo "installing$missing" >&2
  $install_sudo apt-get update
  # shellcheck disable=SC2086
  $install_sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
}
