#!/usr/bin/env bash
# The icon group and version record read back from the shipped executable.
set -euo pipefail
here=$(dirname "$0")
exec python3 "$here/exe_resources.py" "$PAUZIO" "$here/../../assets/pauzio.ico" "$PAUZIO_VERSION"
