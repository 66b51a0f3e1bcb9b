#!/usr/bin/env bash
# Tests of the file chooser again, run from a working folder beside the
# folders they show (both directly in the temporary folder, the working one
# listed before them): Qt's chooser judged typed names against it and kept
# its Open button disabled.
# usage: working_folder_test.sh TEST_BINARY GTEST_FILTER
set -euo pipefail
test_binary=$1
filter=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/a_working_folder.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
QT_QPA_PLATFORM=offscreen "$test_binary" --gtest_filter="$filter" >"$work/log" 2>&1 || {
  cat "$work/log"
  exit 1
}
if grep -q "stayed disabled" "$work/log"; then
  grep "stayed disabled" "$work/log"
  exit 1
fi
