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
  mold
  fonts-dejavu-core fonts-droid-fallback fonts-symbola locales
  xvfb xauth x11-utils
  desktop-file-utils appstream
)

# Tools only some targets need; `make test` needs none of them:
#   --fuzz    make fuzz: clang with its fuzzer and sanitizer runtimes (and the symbolizer for
#             readable stacks)
#   --bench   make bench: Tiled's tmxrasterizer, which draws the same map as --render-level
#   --format  make format-check and make format: clang-format
#   --tidy    make tidy: clang-tidy
for option in "$@"; do
  case "$option" in
    --fuzz) packages+=(clang libclang-rt-dev llvm) ;;
    --bench) packages+=(tiled) ;;
    --format) packages+=(clang-format) ;;
    --tidy) packages+=(clang-tidy) ;;
    *) echo "install-deps.sh: unknown option $option (--fuzz, --bench, --format, --tidy)" >&2; exit 2 ;;
  esac
done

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
