#!/usr/bin/env bash
# The full web export beside Hugo, alternated pair by pair in one run (bench/pairs.py): the
# export of a demo catalogue of PERFORMERS performers (every object marked, no page limit, the
# shipped templates) into an empty folder, against Hugo building a site of as many pages of
# about the same body size (makehugo.py). Each export starts from a fresh copy of the catalogue,
# so that every page is owed again. Prints each side's median time, pages per second, peak memory
# and the median of the pairs' ratios.
#   bench/export/vs_hugo.sh     (PERFORMERS=10000, PAIRS=5, BUILD=build-bench)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=${BUILD:-$repo/build-bench}
performers=${PERFORMERS:-10000}
pairs=${PAIRS:-5}
"$repo/scripts/install-deps.sh" "$repo/bench/packages.txt" >/dev/null
[ -f "$build/CMakeCache.txt" ] || cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVINTORA_BENCH=ON >/dev/null
cmake --build "$build" --target vintora-cli >/dev/null
cli=$build/src/app/vintora-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config VINTORA_LOG_DIR=$work   # no stored parameters: the shipped templates serve

"$cli" demo --db "sqlite://$work/demo.db" --performers "$performers" --seed 7 >/dev/null
# One export to count the pages and their size, for the Hugo site.
cp "$work/demo.db" "$work/run.db"
"$cli" export --db "sqlite://$work/run.db" --site "$work/site" --limit 100000000 >/dev/null
pages=$(find "$work/site" -name '*.htm' | wc -l)
avg=$(( $(find "$work/site" -name '*.htm' -printf '%s\n' | awk '{s+=$1} END {print int(s)}') / pages ))
body=$(( avg > 3500 ? avg - 3500 : 500 ))   # the shipped template carries about 3.5 KB of style sheet
python3 "$here/makehugo.py" "$work/hugo" "$pages" "$body"
echo "$performers performers: $pages pages of $avg bytes on average"

python3 "$repo/bench/pairs.py" --pairs "$pairs" --units "$pages" --unit pages \
  --label-a vintora --prep-a "rm -rf $work/site $work/run.db* && cp $work/demo.db $work/run.db" \
  --a "'$cli' export --db sqlite://$work/run.db --site $work/site --limit 100000000" \
  --label-b hugo --prep-b "rm -rf $work/hugo/public" \
  --b "hugo --source $work/hugo --destination $work/hugo/public --quiet"
