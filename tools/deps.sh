#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need, when any is missing.
# Further packages a script needs are given as arguments (tools/deps.sh clang-14).
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev libxkbcommon-dev libvulkan-dev libgl-dev
    libsqlite3-dev zlib1g-dev libcurl4-openssl-dev libxlsxwriter-dev libzip-dev
    libsodium-dev qt6-svg-dev
    dpkg-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    python3 python3-pyftpdlib git clang-format-14
    xvfb xauth fonts-noto-cjk fonts-arphic-ukai poppler-utils qt6-translations-l10n
    "$@"
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
        sudo="sudo"
    else
        echo "Missing packages (${missing[*]}); run this as root or install sudo." >&2
        exit 1
    fi
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
