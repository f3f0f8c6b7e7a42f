#!/usr/bin/env bash
# `vintora-cli tags` beside a TagLib program printing the same fields (taglib_tags), as JSON and
# as the plain table, alternated pair by pair in one run (bench/pairs.py) over a reader corpus.
#   bench/audio/tags_vs_taglib.sh CORPUS-DIR [build-dir]    (PAIRS=11; make the corpus with make_corpus.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
corpus=${1:?usage: tags_vs_taglib.sh CORPUS-DIR [build-dir]}
build=${2:-$root/build-bench}
pairs=${PAIRS:-11}
"$root/scripts/install-deps.sh" "$root/bench/packages.txt" >/dev/null
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVINTORA_BENCH=ON >/dev/null
cmake --build "$build" --target vintora-cli taglib_tags >/dev/null
cli="$build/src/app/vintora-cli"
peer="$build/bench/audio/taglib_tags"
files=$(find "$corpus" -name '*.mp3' | wc -l)
for form in --json ""; do
  echo "== ${form:-table}: $files files"
  python3 "$root/bench/pairs.py" --pairs "$pairs" --units "$files" --unit files \
    --label-a vintora --a "'$cli' tags $form '$corpus'/*.mp3" \
    --label-b taglib --b "'$peer' $form '$corpus'/*.mp3" | tail -3
done
