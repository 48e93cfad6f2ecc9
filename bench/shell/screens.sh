#!/usr/bin/env bash
# Takes the same screenshots with a game binary, for comparing two builds with compare_screens:
#   bench/shell/screens.sh BINARY OUT_DIR [--size WxH]
# Each run starts from a fresh data folder; with KEEP_RASTERS=1 the raster cache stays from run to run.
set -euo pipefail
bin=$1
out=$2
shift 2
here="$(cd "$(dirname "$0")/../.." && pwd)"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
rm -rf "$out"
mkdir -p "$out"
fresh() {
    find "$data" -mindepth 1 -maxdepth 1 ! -name "${KEEP_RASTERS:+raster-cache}" -exec rm -rf {} +
}
run() {  # name, then the binary's arguments
    local name=$1
    shift
    fresh
    "$bin" --headless --data-dir "$data" --screenshot-dir "$out/$name" "$@" >"$out/$name.log" 2>&1 ||
        echo "$name stopped early (its screenshots so far are kept), see $out/$name.log" >&2
}
run home --frames 120 "$@"
run gallery --scene gallery --frames 50 "$@"
run demo --script "$here/scripts/demo/play.txt" "$@"
# The word-stack demos expect the tutorials off, as every demo but the first-time player's.
WORDGAME_TUTORIALS=off run wordstack --script "$here/scripts/demo/wordstack_part1.txt" "$@"
WORDGAME_TUTORIALS=off "$bin" --headless --data-dir "$data" --script "$here/scripts/demo/wordstack_part2.txt" \
    --screenshot-dir "$out/wordstack" "$@" >>"$out/wordstack.log" 2>&1 || echo "wordstack_part2.txt stopped" >&2
# The game screen still, after words found by drags, solved, and after the level end; the daily gift on
# coming home and the daily quest as the level comes in are answered first.
cat >"$data/../game-$$.txt" <<'STEPS'
wait 60
if-shown PopupDailyGiftPrefab
  wait-for CollectButton 900
  wait 40
  tap CollectButton
  wait 100
end
tap PlayButton
wait 150
if-shown PopupDailyQuestPrefab
  back
  wait 40
end
screenshot game_start.png
solve 3
wait 40
screenshot game_three_found.png
solve
wait 60
screenshot game_solved.png
wait 3s
screenshot game_after.png
STEPS
for level in 11 101; do
    run "game-$level" --level "$level" --script "$data/../game-$$.txt" "$@"
done
rm -f "$data/../game-$$.txt"
fresh
"$bin" --headless --data-dir "$data" --script "$here/scripts/demo/settings.txt" --screenshot-dir "$out/settings" \
    "$@" >"$out/settings.log" 2>&1
"$bin" --headless --data-dir "$data" --script "$here/scripts/demo/settings-restart.txt" \
    --screenshot-dir "$out/settings" "$@" >>"$out/settings.log" 2>&1
echo "screenshots in $out"
