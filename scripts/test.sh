#!/usr/bin/env bash
# Sets up the machine, builds everything and runs all tests (normal preset).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default
cmake --build --preset default
ctest --preset default
