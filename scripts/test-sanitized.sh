#!/usr/bin/env bash
# Builds the whole tree with AddressSanitizer and UBSan into build-asan/ (or
# $VINTORA_ASAN_BUILD_DIR) and runs every test there, headless. CI runs it after scripts/test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
export VINTORA_BUILD_DIR=${VINTORA_ASAN_BUILD_DIR:-$root/build-asan}
"$root/scripts/build.sh" -DVINTORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The full-site test exports a smaller demo here: the sanitizers make every page slower.
export VINTORA_SITE_PERFORMERS=${VINTORA_SITE_PERFORMERS:-400}
cd "$VINTORA_BUILD_DIR"
ctest --output-on-failure --parallel "$(nproc)" "$@"
