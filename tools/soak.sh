#!/usr/bin/env bash
# Memory soak of the real executable, headless: the soil road's first load, then loops of digging
# with the bucket, tipping soil and driving back and forth, for MINUTES of game time (default 30,
# fixed frames of 1/60 s). Samples the resident size (VmRSS) once a second of wall time into
# OUT/rss.tsv and runs under /usr/bin/time -v (OUT/time.txt: "Maximum resident set size").
# Usage: tools/soak.sh [MINUTES] [OUT]   (build/release first)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
minutes="${1:-30}"
out="${2:-/tmp/loam-soak}"
exe="$root/build/release/app/loam"
rm -rf "$out" && mkdir -p "$out/data"
script="$out/soak.txt"
cat "$root/tests/e2e/soil_road.txt" > "$script"
loops=$(( minutes * 60 / 20 + 1 ))
for ((i = 0; i < loops; i++)); do
  cat >> "$script" <<'LOOP'
joystick BucketJoystick1 0 -1 0.6
joystick BucketJoystick1 1 0 0.5
joystick DriveJoystick1 0 1 4
joystick BucketJoystick1 -1 0 1.2
joystick BucketJoystick1 0 1 2
joystick BucketJoystick1 1 0 2
wait 3
joystick BucketJoystick1 -1 0 1
joystick BucketJoystick1 0 -1 1.5
joystick DriveJoystick1 0 -1 4
LOOP
done
start=$(date +%s.%N)
/usr/bin/time -v -o "$out/time.txt" "$exe" --headless --data-dir "$out/data" --script "$script" \
  --seconds $(( minutes * 60 )) > "$out/stdout.txt" 2> "$out/stderr.txt" &
tpid=$!
sleep 0.2
pid=$(pgrep -P "$tpid" -n || true)
printf 'wall_s\trss_kb\n' > "$out/rss.tsv"
while [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && printf '%.1f\t%s\n' "$(echo "$(date +%s.%N) - $start" | bc)" "$rss" >> "$out/rss.tsv"
  sleep 1
done
wait "$tpid"; rc=$?
echo "exit $rc"
grep -E "Maximum resident|Elapsed|User time|System time" "$out/time.txt"
# Flatness: the mean RSS of the second half's first and last quarters.
awk 'NR > 1 { t[NR] = $1; r[NR] = $2; n = NR }
     END { h = int(n / 2); q = int((n - h) / 4); a = 0; b = 0;
           for (i = h + 1; i <= h + q; i++) a += r[i]; for (i = n - q + 1; i <= n; i++) b += r[i];
           if (q > 0) printf "samples %d; second half RSS: first quarter %.1f MB, last quarter %.1f MB\n", n - 1, a / q / 1024, b / q / 1024 }' "$out/rss.tsv"
