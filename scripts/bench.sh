#!/usr/bin/env bash
# Builds the release configuration and runs the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh bench
cmake --preset release -DVARNOK_TESTS=OFF -DVARNOK_BENCH=ON >/dev/null
cmake --build --preset release --target varnok_bench -j "$(nproc)"
exec build/release/bench/varnok_bench "$@"
