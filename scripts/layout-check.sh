#!/usr/bin/env bash
# Plays demo scripts headless with the layout check at every phone shape, each with a notch and a gesture bar,
# and prints the problems per shape (the warnings are in build/dev/layout-check/<shape>-<script>.log).
# Usage: scripts/layout-check.sh [SCRIPT...]   (default: play, popups, store and tutorial demos)
set -uo pipefail
cd "$(dirname "$0")/.."
binary=build/dev/wordgame
out=build/dev/layout-check
rm -rf "$out"
mkdir -p "$out"
scripts=("$@")
[ ${#scripts[@]} -gt 0 ] || scripts=(scripts/demo/play.txt scripts/demo/popups.txt scripts/demo/store.txt
                                     scripts/demo/tutorial.txt)
# Shape, then the insets in pixels (left top right bottom): a status bar or notch, and a gesture bar.
shapes=("1080x1920 0 96 0 60" "1080x2340 0 110 0 63" "1080x2400 0 110 0 63" "720x1600 0 74 0 42"
        "1536x2048 0 48 0 40" "1440x3200 0 145 0 84")
run() {
    local shape=$1 script=$2 insets=$3 name
    name="$shape-$(basename "$script" .txt)"
    local tutorials=off
    [ "$(basename "$script")" = tutorial.txt ] && tutorials=on
    WORDGAME_TUTORIALS=$tutorials SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$binary" --headless \
        --size "$shape" --safe-area $insets --layout-check --data-dir "$out/data-$name" --script "$script" \
        --screenshot-dir "$out/shots-$name" >"$out/$name.log" 2>&1
    echo "$? $shape $(basename "$script") $(grep -o 'layout check: [0-9]* problems' "$out/$name.log" | tail -1)" \
        >"$out/$name.result"
}
jobs=${JOBS:-6}
for entry in "${shapes[@]}"; do
    read -r shape insets <<<"$entry"
    for script in "${scripts[@]}"; do
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
        run "$shape" "$script" "$insets" &
    done
done
wait
failed=0
for entry in "${shapes[@]}"; do
    read -r shape _ <<<"$entry"
    total=0
    for script in "${scripts[@]}"; do
        name="$shape-$(basename "$script" .txt)"
        read -r rc _ _ _ _ n _ <"$out/$name.result"
        [ "$rc" = 0 ] || { echo "$shape: $(basename "$script") stopped (exit $rc), see $out/$name.log"; failed=1; }
        total=$((total + ${n:-0}))
    done
    # The same problem seen by two scripts is one problem.
    distinct=$(cat "$out"/"$shape"-*.log | grep -o 'warning layout check: .*' | sed 's/ (.*//' | sort -u | wc -l)
    echo "$shape: $distinct problems"
done
exit $failed
