#!/usr/bin/env bash
# Configures and builds PLUVEX into ./build (runtime files beside the executables in build/bin).
# Extra arguments go to the configuration (e.g. -DPLUVEX_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
# Line tables (-g1) are all the debug information a backtrace or a test failure needs; full debug
# information costs the build about a fifth more on a small machine.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" "$@"
cmake --build build
