#!/usr/bin/env bash
# Installs, with apt-get, only the Debian packages the build and the tests need that are
# missing on this machine. Safe to run again: with everything present it changes nothing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libenet-dev zlib1g-dev
  nftables vde2 iproute2
  fonts-dejavu-core fonts-droid-fallback fonts-symbola locales
  xvfb xauth x11-utils
  desktop-file-utils appstream
)

# `make fuzz` needs clang and its fuzzer and sanitizer runtimes (and the symbolizer for
# readable stacks); `make test` never does.
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-dev llvm)
fi
# `make bench` draws the same map with Tiled's tmxrasterizer, the peer of --render-level;
# `make test` never does.
if [ "${1:-}" = "--bench" ]; then
  packages+=(tiled)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then sudo="sudo"; else
    echo "error: these packages are missing and this user cannot install them: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
