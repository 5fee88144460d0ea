#!/usr/bin/env bash
# Validates the AppStream metadata offline; --strict also fails on warnings
# and infos, only pedantic hints are let through.
# Usage: metainfo_valid.sh METAINFO_FILE
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

metainfo=$1
[[ -f "$metainfo" ]] || pkg_fail "no metainfo at $metainfo"
pkg_need appstreamcli appstream

appstreamcli validate --no-net --strict "$metainfo" || pkg_fail "appstreamcli rejected $metainfo"
