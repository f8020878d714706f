# Sourced by the other scripts: installs the Debian packages given, those that are missing only.
ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  echo "Installiere: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
    "${missing[@]}"
}

# What every Linux build needs.
LINUX_BUILD_PACKAGES=(
  build-essential cmake g++ libgtest-dev libbenchmark-dev
  qt6-base-dev libgl-dev fonts-liberation2 fonts-osifont locales
)

# What the Windows cross-build and its tests under Wine need.
WINDOWS_TEST_PACKAGES=(
  make cmake googletest g++-mingw-w64-x86-64 wine wine64 xvfb xauth
  fonts-osifont fonts-liberation2
)
