#!/usr/bin/env bash
# Sets up the machine, builds Lumivia (the desktop program and its engine) and starts it
# from the staged application folder build/app/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target lumivia travlum
app=build/app/lumivia
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Lumivia under a virtual X server (xvfb-run)." >&2
  exec xvfb-run -a "$app" "$@"
fi
exec "$app" "$@"
