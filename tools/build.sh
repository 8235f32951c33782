#!/usr/bin/env bash
# Configures and builds PLUVEX into ./build (runtime files beside the executables in build/bin).
# Extra arguments go to the configuration (e.g. -DPLUVEX_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build build
