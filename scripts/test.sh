#!/usr/bin/env bash
# Checks the formatting, then configures, builds and runs the whole test suite: once plainly
# (with the layering check, one short run of each benchmark and a Release build of the module
# and the host, whose optimiser finds warnings of its own), once under AddressSanitizer
# and UndefinedBehaviorSanitizer, the threading tests and the audio thread's guard under
# ThreadSanitizer, the Windows build with its tests under Wine (scripts/wine-stage.sh), and last
# the fuzz targets, built with clang, for a bounded time (JASK_FUZZ_SECONDS each, 30 by
# default). Every build treats a compiler warning as an error.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh

jobs=$(nproc)

echo "== formatting"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --style=file --dry-run -Werror

# run_suite DIR LABEL [cmake options]: with a label, only that label's test program is built
# and run.
run_suite() {
  local dir=$1; shift
  local label=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJASK_WERROR=ON "$@" >/dev/null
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
echo "== Release build of the module and the host"
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DJASK_WERROR=ON >/dev/null
cmake --build build-release -j "$jobs" --target jask-host
echo "== layers"
bash scripts/check-layers.sh build
echo "== benchmarks, once each and briefly, so that a broken one is seen"
build/bench/jask_bench --benchmark_min_time=0.01
# JASK_BENCH_SHORT asks the host benchmark for its short run.
JASK_BENCH_SHORT=1 build/bench/jask-host-bench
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
bash scripts/wine-stage.sh build
echo "== libFuzzer targets"
fuzz_flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DJASK_WERROR=ON -DJASK_BENCHMARKS=OFF -DJASK_FUZZ=ON \
  -DJASK_FUZZ_SECONDS="${JASK_FUZZ_SECONDS:-30}" -DCMAKE_C_FLAGS="$fuzz_flags" \
  -DCMAKE_CXX_FLAGS="$fuzz_flags -fsanitize-coverage-ignorelist=$PWD/tests/fuzz/coverage_ignorelist.txt" \
  >/dev/null
cmake --build build-fuzz -j "$jobs" --target jask_fuzzers
# Side by side: each fuzzer is one process.
ctest --test-dir build-fuzz --output-on-failure -j 2 -L fuzz
