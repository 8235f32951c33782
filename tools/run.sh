#!/usr/bin/env bash
# Installs what is missing, builds and starts PLUVEX.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
./tools/build.sh
exec ./build/bin/pluvex
