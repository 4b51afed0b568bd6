#!/usr/bin/env bash
# Builds the plug-in module and the host, then renders the demo signal through the loaded
# module into jask-demo.wav (or the file given).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target jask-host
./build/host/jask-host demo "${1:-jask-demo.wav}"
