#!/usr/bin/env bash
# Runs the real game (or scripts/play) the way a player starts it and checks what it says.
# Usage: run_game_check.sh CASE TORVEX_BINARY SOURCE_DIR VERSION
set -uo pipefail
case_name=$1 torvex=$2 source_dir=$3 version=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL ($case_name): $*"; echo "--- stdout"; cat "$scratch/out"; echo "--- stderr"; cat "$scratch/err"; exit 1; }
# No desktop, no Qt platform chosen: the state of a plain ssh session.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
lines() { grep -c '' "$1"; }

case $case_name in
help)
  "$torvex" --help >"$scratch/out" 2>"$scratch/err"; rc=$?
  [ $rc -eq 0 ] || fail "exit code $rc"
  head -1 "$scratch/out" | grep -q '^Usage: torvex' || fail "no usage line"
  [ ! -s "$scratch/err" ] || fail "wrote to stderr"
  # Needs no display either: it answers before Qt starts.
  "${no_display[@]}" "$torvex" --help >"$scratch/out" 2>"$scratch/err" || fail "--help without a display"
  ;;
version)
  "${no_display[@]}" "$torvex" --version >"$scratch/out" 2>"$scratch/err"; rc=$?
  [ $rc -eq 0 ] || fail "exit code $rc"
  [ "$(cat "$scratch/out")" = "torvex $version" ] || fail "expected 'torvex $version'"
  ;;
no-display)
  "${no_display[@]}" "$torvex" >"$scratch/out" 2>"$scratch/err"; rc=$?
  [ $rc -eq 1 ] || fail "exit code $rc"
  [ "$(lines "$scratch/err")" -eq 1 ] || fail "not one line"
  grep -q '^torvex: no display' "$scratch/err" || fail "not the no-display line"
  [ ! -s "$scratch/out" ] || fail "wrote to stdout"
  ;;
play-no-display)
  # Says so before it installs or builds anything.
  "${no_display[@]}" "$source_dir/scripts/play" >"$scratch/out" 2>"$scratch/err"; rc=$?
  [ $rc -eq 1 ] || fail "exit code $rc"
  [ "$(lines "$scratch/err")" -eq 1 ] || fail "not one line"
  grep -q '^scripts/play: no display' "$scratch/err" || fail "not the no-display line"
  ;;
bad-zoom)
  # One warning line, then the game runs at the automatic zoom; it is ended from outside.
  mkdir -m 700 "$scratch/xdg"
  XDG_RUNTIME_DIR="$scratch/xdg" QT_QPA_PLATFORM=offscreen TORVEX_ZOOM=big TORVEX_CONFIG_DIR="$scratch/config" \
    TORVEX_DEVICE_ROOT="$scratch/device" XDG_DATA_HOME="$scratch/data" timeout -s TERM 3 "$torvex" \
    >"$scratch/out" 2>"$scratch/err"; rc=$?
  [ $rc -eq 124 ] || fail "ended by itself with $rc instead of running"
  [ "$(grep -c 'TORVEX_ZOOM' "$scratch/err")" -eq 1 ] || fail "no single zoom warning"
  grep -q '^torvex: TORVEX_ZOOM=big is not a whole number from 1 up; using the automatic zoom 1$' "$scratch/err" \
    || fail "unexpected warning"
  ;;
signal-TERM|signal-HUP)
  # A logout ends the game like its close button: the game is kept, and the next start brings it back.
  signal=${case_name#signal-}
  mkdir -m 700 "$scratch/xdg"
  kept="$scratch/data/torvex/kept.gam"
  run() {
    rm -rf "$scratch/device"
    XDG_RUNTIME_DIR="$scratch/xdg" QT_QPA_PLATFORM=offscreen TORVEX_CONFIG_DIR="$scratch/config" \
      TORVEX_DEVICE_ROOT="$scratch/device" XDG_DATA_HOME="$scratch/data" "$torvex" >"$scratch/out" 2>"$scratch/err" &
    pid=$!
    # The device folder is made just before the signals are taken over; the game is shown soon after.
    for _ in $(seq 100); do [ -d "$scratch/device" ] && break; sleep 0.1; done
    sleep 1.5
    kill -s "$signal" $pid
    wait $pid; rc=$?
    [ $rc -eq 0 ] || fail "ended with $rc after SIG$signal"
  }
  run
  [ -f "$kept" ] || fail "no kept game after SIG$signal"
  head -1 "$kept" | grep -qx TORVEX || fail "the kept game is not a game file"
  grep -q '^kept 1 1 ' "$kept" || fail "no kept line for the game mode"
  # The new game's clock set to 0:07:00: the next start shows it and keeps it running from there.
  awk 'NR == 6 { $0 = "0 7 0" } { print }' "$kept" >"$scratch/edited" && mv "$scratch/edited" "$kept"
  run
  sed -n 6p "$kept" | grep -q '^0 7 [0-9]$' || fail "the kept clock did not come back: $(sed -n 6p "$kept")"
  ;;
*)
  echo "unknown case $case_name"; exit 2 ;;
esac
echo "ok ($case_name)"
