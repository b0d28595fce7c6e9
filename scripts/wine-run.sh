#!/usr/bin/env bash
# Runs one Windows program under the project's Wine set-up (see wine-env.sh).
set -uo pipefail
source "$(dirname "$0")/wine-env.sh"
zez_wine_run "$@"
