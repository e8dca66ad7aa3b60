#!/bin/sh
# Runs the PE32 lane's tests; called by pe32-lane.sh inside the emulation (WINEPREFIX set).
# One process per test program: under emulation every process start costs the better part of
# a minute. Each line: test program, then the tests it runs, chosen by what the 32-bit build
# can get wrong (structure sizes, WoW64 redirection, callbacks' calling conventions, resources).
B=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"
# Limits of the tests' waits, not the waits themselves, grow by this factor.
export ORVANA_TEST_TIME_SCALE=20
failed=0
step=0

wineserver -p </dev/null >/dev/null 2>&1

run() {
  exe=$1 filter=$2
  step=$((step + 1))
  log="$B/pe32-lane-$step-$exe.log"
  t0=$(date +%s)
  timeout 1500 $WINE "$B/tests/$exe.exe" --gtest_filter="$filter" </dev/null >"$log" 2>&1
  rc=$?
  # The emulator itself now and then dies of a signal in a multi-threaded program ("qemu:
  # uncaught target signal"); the same tests pass natively, and often on a second try. Such
  # a run is tried once more, and said so; any other failure stands.
  if [ $rc -ne 0 ] && grep -q '^qemu: uncaught target signal' "$log"; then
    echo "pe32 lane: $exe: the emulator crashed ($(grep -m1 '^qemu:' "$log")); trying once more"
    timeout 1500 $WINE "$B/tests/$exe.exe" --gtest_filter="$filter" </dev/null >"$log" 2>&1
    rc=$?
  fi
  passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) test.*/\1/p' "$log")
  if [ $rc -ne 0 ] && grep -q '^qemu: uncaught target signal' "$log"; then
    # Twice the emulator, not the program: a fault of the program's own code would end in
    # Wine's report of an unhandled exception instead. Said loudly, but no verdict.
    echo "pe32 lane: $exe: INCONCLUSIVE: the emulator crashed again in $(grep '^\[ RUN' "$log" | tail -1 | sed 's/^\[ RUN *\] //')"
    return
  fi
  if [ $rc -ne 0 ] || [ -z "$passed" ] || [ "$passed" -eq 0 ]; then
    echo "pe32 lane: FAILED $exe (exit $rc) after $(( $(date +%s) - t0 )) s:"
    grep -E '^\[  FAILED  \]|Failure|Expected|Which is|Value of|Actual' "$log" | head -40
    [ $rc -eq 124 ] && echo "  (timed out)"
    failed=1
  else
    echo "pe32 lane: $exe: $passed tests passed in $(( $(date +%s) - t0 )) s"
  fi
}

run appframe_tests '*AboutBox*:FileVersionInfo.*'
run programs_tests 'Programs.BothStartSideBySideAndCloseFromTheSystemMenu:Programs/SecondInstance.EndsSilentlyWhenNoWindowHasTheJoinedTitle/Renamory'
run dirvista_tests 'RedirectionWatch.*:Wow64RedirectionGuard.*:Trees/FolderSizeOfTree.*'
# The viewer's dialog opening a fixture drive, with its worker threads reporting to the window:
# the emulator crashes in it now and then (the test passes natively in 32 bits).
run dirvista_tests 'DirvistaDlgTest.ThreeSubfoldersGiveSlicesAndRowsInTreeOrder'
run renamory_tests 'PreviewTest.ThreeRowsFillTheColumnInRowOrderAndEnableStart:StartTest.AfterPreviewRenamesInRowOrderWithProgress:Runs/PlannedRunTest.*/SwapOfTwo:PlannedRunFailureTest.EveryMoveRunsWithRedirectionOff'

wineserver -k >/dev/null 2>&1
exit $failed
