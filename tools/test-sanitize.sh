#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into ./build-sanitize
# and runs the whole suite once there (the dependencies must be installed: tools/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLUVEX_SANITIZE=ON -DPLUVEX_WERROR=ON \
  -DPLUVEX_BENCH=OFF
cmake --build build-sanitize
export QT_QPA_PLATFORM=offscreen
# Qt and the font libraries keep caches for the process lifetime; leaks are not what this run checks.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)" --timeout 600
