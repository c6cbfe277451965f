#!/usr/bin/env bash
# Builds the engine with address and undefined-behaviour sanitizers and runs
# the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$(nproc)"
ctest --preset debug
