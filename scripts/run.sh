#!/usr/bin/env bash
# Sets up the machine, builds Lumivia and starts it. Until the desktop program lands this
# runs the calculation engine on the shipped example job and prints its report.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target travlum
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp examples/two-rows/VELDAT "$work/VELDAT"
(cd "$work" && "$OLDPWD/build/app/travlum")
cat "$work/VELOUT"
