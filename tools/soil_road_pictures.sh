#!/usr/bin/env bash
# Pictures of the first load of soil in the main scene, at a phone's wide screen and at 720p:
# digging (dust at the cutting edge) and tipping into the ore processor. Plays the road's script
# (tests/e2e/soil_road.txt) with the camera turned aside by a drag before each picture.
#   tools/soil_road_pictures.sh [OUT_DIR]     (default: /tmp/loam-soil-road-pictures)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-/tmp/loam-soil-road-pictures}"
loam="$root/build/release/app/loam"
for size in 2400x1080 1280x720; do
    w=${size%x*} h=${size#*x}
    dir="$out/$size"
    rm -rf "$dir" && mkdir -p "$dir"
    # Drags in pixels of this size (origin bottom-left): across the screen, a little down.
    px() { awk -v f="$1" -v n="$2" 'BEGIN { printf "%d", f * n }'; }
    drag="drag $(px 0.62 "$w"),$(px 0.5 "$h") $(px 0.30 "$w"),$(px 0.62 "$h") 0.4"
    sed -e "s|^joystick DriveJoystick1 -0.07 1 13$|joystick DriveJoystick1 -0.07 1 8\n$drag\nscreenshot $dir/digging.png\njoystick DriveJoystick1 -0.07 1 5|" \
        -e "s|^joystick BucketJoystick1 1 0 3.5$|joystick BucketJoystick1 1 0 3.5\nwait 2.5\ntap TutorCompletedPanel\n$drag\nscreenshot $dir/tipping.png|" \
        -e "s|^tap TutorCompletedPanel$||" \
        "$root/tests/e2e/soil_road.txt" > "$dir/script.txt"
    (cd "$dir" && "$loam" --headless --data-dir "$dir/data" --script "$dir/script.txt" --size "$size" >/dev/null)
    echo "$dir: digging.png tipping.png"
done
