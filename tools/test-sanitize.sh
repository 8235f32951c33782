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
# The web engine (a system library, not built with the sanitizers) frees one of its own objects with a
# sized delete of the wrong size when a page closes; AddressSanitizer sees it because it replaces
# operator delete for the whole process. That one check is turned off for the tests that run the web
# engine, and for them alone.
web='^WebView\.ALocalPageShowsInTheBuiltInView$'
ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)" --timeout 600 -E "$web"
ASAN_OPTIONS="$ASAN_OPTIONS:new_delete_type_mismatch=0" \
  ctest --test-dir build-sanitize --output-on-failure --timeout 600 -R "$web" --no-tests=error
