#!/usr/bin/env bash
# Installs the Debian 12 packages PLUVEX needs to build, run and test. The fuzz targets need clang and
# its libFuzzer and sanitizer runtime (libclang-rt-14-dev); llvm brings llvm-symbolizer, which gives
# the sanitizer reports their file names and lines.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y --no-install-recommends \
  g++ cmake ninja-build pkg-config ccache libgtest-dev \
  qt6-base-dev qt6-base-dev-tools qt6-pdf-dev qt6-webengine-dev libqt6sql6-sqlite libgl-dev \
  libxlsxwriter-dev libzip-dev libssl-dev qt6-translations-l10n fonts-dejavu-core fonts-liberation2 \
  poppler-utils unzip xdg-utils clang-format \
  clang libclang-rt-14-dev llvm
