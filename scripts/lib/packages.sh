#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those that are missing.
# Skips "apt-get update" when nothing is missing.
set -euo pipefail

purrow_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-multimedia-dev libqt6sql6-sqlite libqt6sql6-mysql
  libqt6multimedia6
  mariadb-server-core mariadb-client-core
  openssl xvfb xauth fonts-dejavu-core xdotool
  binutils-mingw-w64-x86-64 libxml2-utils
)

purrow_install_missing() {
  local missing=()
  local package
  for package in "${purrow_packages[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}
