#!/usr/bin/env bash
# Makes the gallery from the built programs, checks that it has a picture for every scene of every
# program present, and that headless Chromium loads the page with every image.
# Usage: check_gallery.sh SOURCE_DIR BIN_DIR
set -euo pipefail
src=$1
bin=$2
out=$(mktemp -d /tmp/gallery-check-XXXXXX)
trap 'rm -rf "$out"' EXIT

python3 "$src/tools/gallery.py" --bin "$bin" --out "$out"

# Every scene of every built program has its picture in the page (the table of contents' thumbnails,
# class "thumb", are not counted as scenes).
expected=0
for scenes in "$src"/tests/scenes/*.scenes; do
  program=$(basename "$scenes" .scenes)
  [[ -x "$bin/$program" ]] || continue
  n=$(grep -c '^scene ' "$scenes")
  expected=$((expected + n))
  for id in $(sed -n 's/^scene \([^ |]*\).*/\1/p' "$scenes"); do
    grep -q "src=\"$program-$id.png\"" "$out/index.html" || { echo "missing in the page: $program $id"; exit 1; }
    [[ -s "$out/$program-$id.png" ]] || { echo "missing picture: $program-$id.png"; exit 1; }
  done
done
shown=$(grep -o '<img src=' "$out/index.html" | wc -l)
echo "pictures expected $expected, shown $shown"
[[ "$shown" -eq "$expected" && "$expected" -gt 0 ]]

# Chromium loads a copy of the page that reports, once everything has loaded, how many of its
# images decoded.
sed 's#</body>#<script>addEventListener("load", () => { const all = [...document.images]; const ok = all.filter(i => i.complete \&\& i.naturalWidth > 0).length; document.body.setAttribute("data-loaded", ok + "/" + all.length); });</script></body>#' \
  "$out/index.html" > "$out/check.html"
browser=$(command -v chromium || command -v chromium-browser || true)
[[ -n "$browser" ]] || { echo "chromium is not installed (tools/setup.sh installs it)"; exit 1; }
profile=$(mktemp -d /tmp/gallery-chromium-XXXXXX)
trap 'rm -rf "$out" "$profile"' EXIT
dom=$(timeout 120 "$browser" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync --user-data-dir="$profile" \
  --virtual-time-budget=10000 --dump-dom "file://$out/check.html" 2>/dev/null)
loaded=$(printf '%s' "$dom" | sed -n 's/.*data-loaded="\([0-9]*\/[0-9]*\)".*/\1/p' | head -n 1)
echo "images loaded in Chromium: ${loaded:-none}"
[[ -n "$loaded" && "${loaded%/*}" == "${loaded#*/}" && "${loaded#*/}" -ge "$shown" ]]
