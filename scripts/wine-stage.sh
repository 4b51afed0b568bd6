#!/usr/bin/env bash
# The Windows build, tested under Wine: builds build-windows/ with mingw-w64, then, in a fresh
# Wine prefix inside it with one wineserver and an Xvfb screen, runs the Windows test programs,
# the checks at 96, 120, 144 and 192 dpi, renders through jask-host.exe that must match the
# Linux host's bit for bit, a render interrupted by Ctrl+C, the editor command without a
# display, and editor snapshots at 96 and 192 dpi that must look as the Linux host's do. The
# Linux host comes from the native build folder given (default build/).
#
#   bash scripts/wine-stage.sh [NATIVE_BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build}
jobs=$(nproc)
stage_start=$SECONDS

echo "== Windows build (mingw-w64)"
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJASK_WERROR=ON >/dev/null
cmake --build build-windows -j "$jobs"
bash scripts/check-layers.sh build-windows
cmake --build "$native" -j "$jobs" --target jask-host jask_wine_stage_tool
linux_host=$PWD/$native/host/jask-host
tool=$PWD/$native/tests/jask_wine_stage_tool
windows_host=$PWD/build-windows/host/jask-host.exe
# The artwork program runs natively in both builds: the pictures are the same files.
for picture in bg-2x knob-2x bypass-2x; do
  cmp "build-windows/resources/artwork/$picture.png" "$native/resources/artwork/$picture.png"
done

echo "== Wine: a fresh prefix, one wineserver, an Xvfb screen"
work=$PWD/build-windows/wine-stage
rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX=$PWD/build-windows/wine-prefix
export WINEDEBUG=-all
# No Mono or Gecko to install: nothing here needs them, and their installers would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
# A screen larger than the editor at 192 dpi: a window's pixels are captured where it shows.
Xvfb -displayfd 3 -screen 0 3200x1800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
wine_log=$work/wine.log
# Ends, on every way out, the wineserver of this prefix and the screen, both started here.
finish() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap finish EXIT
for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

# start_wine: a persistent wineserver and the prefix's services, their output in the log.
start_wine() {
  wineserver -p >>"$wine_log" 2>&1 </dev/null
  wine wineboot >>"$wine_log" 2>&1 </dev/null
}
# set_dpi N: Wine takes every window's DPI from LogPixels, read when the wineserver starts.
set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    >>"$wine_log" 2>&1
  wineserver -k
  wineserver -w
  start_wine
}
start_wine
# Unmanaged windows: without a window manager, Wine would wait two seconds for each top-level
# window's unmapping.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$wine_log" 2>&1
set_dpi 96
echo "prefix ready after $((SECONDS - stage_start)) s"

echo "== Windows test programs (96 dpi)"
ctest --test-dir build-windows --output-on-failure -j "$jobs" --timeout 300

for dpi in 120 144 192; do
  echo "== Windows checks at $dpi dpi"
  set_dpi "$dpi"
  JASK_EXPECTED_DPI=$dpi timeout 300 wine build-windows/tests/jask_windows_tests.exe \
    --gtest_filter='*AtTheDisplaysDpi*' --gtest_brief=1
done

echo "== renders: jask-host.exe against the Linux host, bit for bit"
set_dpi 96
mkdir -p "$work/renders"
cd "$work/renders"
"$tool" signal in-16-stereo.wav 2 pcm16 44100
"$tool" signal in-24-mono.wav 1 pcm24 48000
"$tool" signal in-float-stereo.wav 2 float 96000
"$linux_host" render in-16-stereo.wav state-source.wav --set "Decay Time=4.5" --set Drive=6 \
  --state-out saved.state >/dev/null
# render_both INPUT [OPTIONS]: the same render by both hosts, the samples and the saved states
# compared.
number=0
render_both() {
  local input=$1
  shift
  number=$((number + 1))
  echo "render $number: $input $*"
  "$linux_host" render "$input" "linux-$number.wav" "$@" --state-out "linux-$number.state"
  wine "$windows_host" render "$input" "windows-$number.wav" "$@" \
    --state-out "windows-$number.state"
  "$tool" same-samples "linux-$number.wav" "windows-$number.wav"
  cmp "linux-$number.state" "windows-$number.state"
}
render_both in-16-stereo.wav
render_both in-16-stereo.wav --block 1 --set "Decay Time=0.1"
render_both in-16-stereo.wav --block 4096 --set Pre-Delay=120 --set "Stereo Seperation=35" \
  --tail 1.5
render_both in-24-mono.wav --block 333 --set HPF=80 --set "High Gain=-9" --set "Low Gain=6"
render_both in-24-mono.wav --block 64 --automate "Decay Time=0.2:6" --set "Wet Gain=-3"
render_both in-float-stereo.wav --set Drive=18 --set "High Frequency=3000" --tail 0.5
render_both in-float-stereo.wav --block 65536 --state-in saved.state --set Bypass=0
render_both in-float-stereo.wav --block 97 --master-bypass
# The sizes a program writing into a pipe leaves, the largest there are: both hosts read up to
# the file's end.
cp in-16-stereo.wav in-streamed.wav
for at in 4 40; do printf '\xff\xff\xff\xff' | dd of=in-streamed.wav bs=1 seek=$at conv=notrunc 2>/dev/null; done
render_both in-streamed.wav --tail 0.2
# Non-finite input samples: the same output, and the same count in each host's warning.
"$tool" signal in-nonfinite.wav 2 float-nonfinite 44100
render_both in-nonfinite.wav --set "Decay Time=2" 2>nonfinite-warnings.txt
cat nonfinite-warnings.txt
[[ $(grep -c "3 samples of in-nonfinite.wav are not finite numbers" nonfinite-warnings.txt) == 2 ]]
# Beyond 2 GiB, the multimedia file functions' offsets wrap: refused before rendering.
"$tool" signal in-384k.wav 2 float 384000
status=0
wine "$windows_host" render in-384k.wav too-long.wav --tail 700 2>too-long.txt || status=$?
cat too-long.txt
[[ $status == 2 && ! -e too-long.wav ]] && ! compgen -G ".too-long.wav.*" >/dev/null
grep -q "holds at most 268435448 stereo frames (2 GiB" too-long.txt
cd - >/dev/null

echo "== an interrupted render: Ctrl+C removes the temporary file"
mkdir -p "$work/interrupted"
cd "$work/interrupted"
cp ../renders/in-16-stereo.wav in.wav
# Wine hands a SIGINT to the process's console control handlers as Ctrl+C. A background job
# of a script starts with SIGINT ignored; the subshell gives it back its default.
(trap - INT; exec wine "$windows_host" render in.wav out.wav --tail 3600) &
render=$!
for _ in $(seq 1200); do compgen -G '.out.wav.partial-*' >/dev/null && break; sleep 0.05; done
kill -INT "$render"
status=0
wait "$render" || status=$?
left=$(ls -A)
if [[ "$status" != 130 || "$left" != in.wav ]]; then
  echo "the interrupted render exited with $status (not 130) and left: $left" >&2
  exit 1
fi
cd - >/dev/null

echo "== the editor without a display: the host says what failed"
status=0
env -u DISPLAY wine "$windows_host" editor --snapshot "$work/no-display.png" \
  2>"$work/no-display.txt" || status=$?
if [[ $status != 2 || -e "$work/no-display.png" ]] ||
  ! grep -q "cannot open the host's view: Windows made no window and gave no reason" \
    "$work/no-display.txt"; then
  echo "without a display, jask-host.exe editor exited $status:" >&2
  cat "$work/no-display.txt" >&2
  exit 1
fi

# A snapshot looks the same at most this far off: mean difference per colour channel over the
# picture, and over the worst whole 16 x 16 tile (0 to 255). GDI+ here is Wine's, which scales
# pictures bilinearly where Windows' is bicubic and draws paths without antialiasing: about 2.6
# in the mean at 96 dpi, where the 2x pictures are halved, 0.1 at 192, and up to 30 in a tile,
# about the value bubble. A control drawn elsewhere, in another state or not at all gives tiles
# of 60 to 100 (the bypass lamp off against on: 97). The hosts' printed values must be equal.
max_mean=4
max_tile=40
for dpi in 96 192; do
  echo "== editor snapshots at $dpi dpi"
  set_dpi "$dpi"
  gestures=(--drag "Drive:-40" --click Bypass --wheel "HPF:5" --drag-hold "Decay Time:-60")
  [[ "$dpi" == 192 ]] && gestures=(--scale 0.75 --drag "Low Gain:30" --drag-hold "Pre-Delay:-90")
  for side in linux windows; do
    mkdir -p "$work/editor-$side"
    cd "$work/editor-$side"
    host=("$linux_host")
    [[ "$side" == windows ]] && host=(wine "$windows_host")
    "${host[@]}" editor --dpi "$dpi" --snapshot "editor-$dpi.png" "${gestures[@]}" \
      >"editor-$dpi.txt"
    cd - >/dev/null
  done
  diff "$work/editor-linux/editor-$dpi.txt" "$work/editor-windows/editor-$dpi.txt"
  head -1 "$work/editor-windows/editor-$dpi.txt"
  "$tool" same-picture "$work/editor-linux/editor-$dpi.png" "$work/editor-windows/editor-$dpi.png" \
    "$max_mean" "$max_tile"
done

echo "== the Wine stage passed in $((SECONDS - stage_start)) s (build and run)"
