#!/usr/bin/env bash
# Checks that the layers depend one way, in a configured build folder (default build/): the
# CMake target graph has no cycle, and no folder includes a header of a layer above it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --graphviz="$work/targets.dot" "$build" >/dev/null
# An edge reads `"node3" -> "node4"  // jask_aax_library -> jask_aax`. A test program's edge to
# itself (its test discovery) is no dependency; tsort takes a pair of equal names as a node alone.
sed -n 's|^ *"node[0-9]*" -> "node[0-9]*".*// \(.*\) -> \(.*\)$|\1 \2|p' "$work/targets.dot" \
  >"$work/edges"
if ! tsort "$work/edges" >/dev/null 2>"$work/loops"; then
  echo "the target graph has a cycle:" >&2
  cat "$work/loops" >&2
  exit 1
fi

failed=0
# includes FOLDER ALLOWED...: FOLDER's files include headers of the ALLOWED folders only.
includes() {
  local folder=$1
  shift
  local allowed
  allowed=$(IFS='|'; echo "$*")
  local found
  found=$(git grep -n -E '^#include "[^"/]+/' -- "$folder" ':!IPlug/AAX/IPlugAAX_Describe.cpp' |
    grep -v -E "#include \"($allowed)/" || true)
  if [[ -n "$found" ]]; then
    echo "$folder/ reaches above its layer:" >&2
    echo "$found" >&2
    failed=1
  fi
}
# The stand-in platform, bottom up. The plug-in base derives from the graphics layer's editor
# delegate, so IPlug/ includes IGraphics/ (CMakeLists.txt there splits the targets).
# IPlugAAX_Describe.cpp is the plug-in's own description and is left out above.
includes win32 win32
includes AAX AAX
includes IGraphics IGraphics IPlug win32
includes IPlug IPlug IGraphics AAX win32
# The plug-in's own code; the artwork program draws around the editor's geometry.
includes dsp dsp
includes resources resources win32 editor dsp
includes editor editor IGraphics IPlug win32 dsp
includes plugin plugin editor dsp IPlug IGraphics AAX win32
exit "$failed"
