#!/usr/bin/env bash
# The shipped program carries none of the tests' machinery: no simulated
# clock and no test seams among its symbols. The symbols must be there to
# look at (an unstripped build), or the check would pass on nothing.
# Usage: no_test_code.sh PROGRAM
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

program=$1
pkg_need nm binutils
[[ -x "$program" ]] || pkg_fail "$program is not an executable"
symbols=$(nm -C "$program") || pkg_fail "nm cannot read $program"
grep -q 'rt::runProgram' <<<"$symbols" || pkg_fail "$program has no symbols to check (stripped?)"
found=$(grep -E 'rt::sim::|rt::testing::|SimulatedClock|SimulatedTickSource' <<<"$symbols" | head -20)
[[ -z "$found" ]] || pkg_fail "test machinery in $program:"$'\n'"$found"
echo "$program: no test machinery among $(wc -l <<<"$symbols") symbols"
