#!/usr/bin/env bash
# The batch import beside beets (Debian's `beets`), alternated pair by pair in one run
# (bench/pairs.py): a tree of COUNT files of distinct albums (ten tracks each) imported into a new
# SQLite catalogue against `beet import -A -q -C -W` into a new library, then the unchanged tree
# imported again against `beet import -i` over its own finished library. Prints each side's
# median time, files per second, peak memory and the median of the pairs' ratios.
#   bench/import/vs_beets.sh [COUNT] [build-dir]      (COUNT 10000, PAIRS=5, build-dir build-bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
count=${1:-10000}
build=${2:-$root/build-bench}
pairs=${PAIRS:-5}
"$root/scripts/install-deps.sh" "$root/bench/packages.txt" >/dev/null
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVINTORA_BENCH=ON >/dev/null
cmake --build "$build" --target vintora-cli >/dev/null
cli="$build/src/app/vintora-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VINTORA_LOG_DIR="$work"

ffmpeg -nostdin -loglevel error -f lavfi -i "anoisesrc=d=3:a=0.1" -ar 44100 -ac 2 "$work/src.wav"
lame --quiet -b 128 "$work/src.wav" "$work/src.mp3"
/usr/bin/python3 "$root/bench/import/make_tree.py" "$work/src.mp3" "$work/tree" "$count"
"$cli" init --db "sqlite://$work/empty.db" >/dev/null

export BEETSDIR="$work/beets"
mkdir -p "$BEETSDIR"
cat >"$BEETSDIR/config.yaml" <<EOF
directory: $work/music
library: $work/beets/library.db
plugins: []
import:
  log: null
EOF

fresh_catalogue="rm -f $work/c.db $work/c.db-wal $work/c.db-shm && cp $work/empty.db $work/c.db"
vintora="'$cli' import --db sqlite://$work/c.db --create '$work/tree'"
echo "== new files: $count files into a new catalogue"
python3 "$root/bench/pairs.py" --pairs "$pairs" --units "$count" --unit files \
  --label-a vintora --prep-a "$fresh_catalogue" --a "$vintora" \
  --label-b beets --prep-b "rm -f $BEETSDIR/library.db $BEETSDIR/state.pickle" --b "beet import -A -q -C -W '$work/tree'"
echo "   catalogue: $(sqlite3 "$work/c.db" 'SELECT COUNT(*) FROM MediumMpegFile') files, $(sqlite3 "$work/c.db" 'SELECT COUNT(*) FROM Album') albums;" \
  "beets: $(sqlite3 "$BEETSDIR/library.db" 'SELECT COUNT(*) FROM items') items"

# The unchanged re-run: both sides start from a finished import of the tree (beets keeps the
# folders it imported when told -i).
rm -f "$BEETSDIR/library.db" "$BEETSDIR/state.pickle"
beet import -i -A -q -C -W "$work/tree" >/dev/null 2>&1
echo "== unchanged files: the same $count files again"
python3 "$root/bench/pairs.py" --pairs "$pairs" --units "$count" --unit files \
  --label-a vintora --a "$vintora" \
  --label-b beets --b "beet import -i -A -q -C -W '$work/tree'"
