#!/usr/bin/env bash
# Configures, builds and runs the whole test suite: once plainly, once under
# AddressSanitizer and UndefinedBehaviorSanitizer, the threading tests and the audio thread's
# guard under ThreadSanitizer, and the fuzz targets with clang for a bounded time
# (JASK_FUZZ_SECONDS each, 30 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh

jobs=$(nproc)

# run_suite DIR LABEL [cmake options]: with a label, only that label's test program is built
# and run.
run_suite() {
  local dir=$1; shift
  local label=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  if [[ -n "$label" ]]; then
    cmake --build "$dir" -j "$jobs" --target "jask_${label}_tests"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" -L "$label"
  else
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  fi
}

echo "== plain build"
run_suite build "" -DJASK_BENCHMARKS=ON
echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build-asan "" -DJASK_SANITIZE=ON
echo "== ThreadSanitizer"
if compgen -G "tests/threading/*.cpp" >/dev/null; then
  TSAN_OPTIONS=halt_on_error=1 run_suite build-tsan threading -DJASK_TSAN=ON
  TSAN_OPTIONS=halt_on_error=1 run_suite build-tsan audio_thread -DJASK_TSAN=ON
else
  echo "no threading tests yet"
fi
echo "== libFuzzer targets"
fuzz_flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DJASK_BENCHMARKS=OFF -DJASK_FUZZ=ON \
  -DJASK_FUZZ_SECONDS="${JASK_FUZZ_SECONDS:-30}" -DCMAKE_C_FLAGS="$fuzz_flags" \
  -DCMAKE_CXX_FLAGS="$fuzz_flags -fsanitize-coverage-ignorelist=$PWD/tests/fuzz/coverage_ignorelist.txt" \
  >/dev/null
cmake --build build-fuzz -j "$jobs" --target jask_fuzzers
# Side by side: each fuzzer is one process.
ctest --test-dir build-fuzz --output-on-failure -j 2 -L fuzz
