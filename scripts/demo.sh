#!/usr/bin/env bash
# Builds the engine and renders the demo signal into jask-demo.wav.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target jask-engine-demo
./build/tools/jask-engine-demo "${1:-jask-demo.wav}"
