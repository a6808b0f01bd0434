#!/usr/bin/env bash
# One entry for the README's commands: install what the build needs, build, prepare the
# working folder, run the program or the tests.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"
work="${KUVO_WORKDIR:-$top/work}"

# Installs the Debian packages named that are not installed yet; nothing is fetched when all are.
need() {
  local pkgs=("$@")
  local missing=()
  for p in "${pkgs[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}

deps() {
  need cmake ninja-build g++ pkg-config qt6-base-dev qt6-charts-dev qt6-tools-dev qt6-l10n-tools libsqlite3-dev \
          libcups2-dev libbenchmark-dev fonts-dejavu-core tango-icon-theme
}

# The printing test runs a CUPS scheduler of its own and reads the PDFs it receives.
test_deps() {
  need cups-daemon cups-client cups-bsd cups-core-drivers poppler-utils
}

build() {
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j "$(nproc)"
}

# The working folder gets the delivered database only when it has none: a shop's data is never replaced.
prepare() {
  mkdir -p "$work" "$work/BackDb"
  [ -f "$work/kuvo.sdb" ] || cp "$build/delivered/kuvo.sdb" "$work/kuvo.sdb"
  for f in "$top"/resources/work/*; do
    [ -e "$f" ] || continue
    n=$(basename "$f")
    [ -e "$work/$n" ] || cp "$f" "$work/$n"
  done
}

case "${1:-}" in
  run)  deps; build; prepare; cd "$work"; exec "$build/kuvo" ;;
  start) [ -x "$build/kuvo" ] || { echo "kuvo is not built yet: scripts/kuvo.sh run" >&2; exit 2; }
         prepare; cd "$work"; exec "$build/kuvo" ;;
  test) deps; test_deps; build; cd "$build"; QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" ;;
  build) deps; build ;;
  prepare) prepare ;;
  *) echo "usage: scripts/kuvo.sh run|start|test|build|prepare" >&2; exit 2 ;;
esac
