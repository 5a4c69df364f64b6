#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite:
# the release build, then the address/undefined-behaviour sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

# Tests that render need a display; give them a virtual one when there is none.
run() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x720x24" "$@"
  else
    "$@"
  fi
}

jobs=$(nproc)
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
for preset in release asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  run ctest --preset "$preset" -j "$jobs"
done

# Short runs of the reliability scripts (the fuzz corpora are replayed by the suites above).
echo "== crash test"
scripts/crash-test.sh 10
echo "== soak"
scripts/soak.sh 10
