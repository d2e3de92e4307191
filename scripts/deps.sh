# Sourced by scripts/play and scripts/test: makes sure the Debian packages of
# scripts/packages.txt are installed, saying which ones it installs first.
tam_install_deps() {
  local list here missing=()
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  mapfile -t list < <(grep -v -e '^#' -e '^$' "$here/packages.txt")
  if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    echo "This is not a Debian system. Please install the equivalents of:" >&2
    printf '  %s\n' "${list[@]}" >&2
    return 0
  fi
  local pkg
  for pkg in "${list[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q >/dev/null
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}
