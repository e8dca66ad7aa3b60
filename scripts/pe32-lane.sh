#!/bin/sh
# The PE32 lane of `make test`: the shipped 32-bit programs, and 32-bit builds of the tests
# that matter most for them, run under wine32 where the kernel cannot run 32-bit code itself
# (user-mode emulation, see i386-emulation.sh). Where the kernel can, the whole suite has
# already run as 32-bit programs and this lane has nothing to add.
#   pe32-lane.sh <32-bit build folder>
#   ORVANA_PE32_LANE=auto (default) | off | force (run under emulation even where not needed)
B=$(cd "$1" && pwd) || exit 1
here=$(cd "$(dirname "$0")" && pwd)
mode=${ORVANA_PE32_LANE:-auto}
say() { echo "pe32 lane: $*"; }

if [ "$mode" = off ]; then
  say "turned off (ORVANA_PE32_LANE=off)"
  exit 0
fi
if [ "$mode" != force ] && /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
  say "this kernel runs 32-bit code, so the tests above ran the shipped PE32 build; nothing to add"
  exit 0
fi
if ! why=$(sh "$here/i386-emulation.sh" check); then
  say "SKIPPED: 32-bit programs cannot run here ($why); only the 64-bit tests ran"
  exit 0
fi

started=$(date +%s)
# The test programs of the 32-bit build are built only for this lane.
grep -q '^ORVANA_TESTS:BOOL=ON' "$B/CMakeCache.txt" ||
  cmake -DORVANA_TESTS=ON -DORVANA_TESTS_IN_ALL=OFF "$B" >/dev/null || exit 1
if ! cmake --build "$B" -j"${JOBS:-2}" --target appframe_tests programs_tests dirvista_tests renamory_tests \
     >"$B/pe32-lane-build.log" 2>&1; then
  cat "$B/pe32-lane-build.log"
  say "FAILED: the 32-bit tests do not build"
  exit 1
fi

# The prefix is made by wine64 outside the emulation (seconds instead of minutes); wine32
# programs run in it as they do on 64-bit Windows, with WoW64 file-system redirection.
export WINEPREFIX="$B/wineprefix-pe32" WINE_GRAPHICS=null
if [ ! -f "$WINEPREFIX/.ready" ]; then
  sh "$here/prefix-setup.sh" >/dev/null 2>&1 && touch "$WINEPREFIX/.ready" || { say "FAILED: no Wine prefix"; exit 1; }
fi
say "built and prepared in $(( $(date +%s) - started )) s; running under emulation (slow)"
sh "$here/i386-emulation.sh" run sh "$here/pe32-lane-run.sh" "$B"
result=$?
say "took $(( $(date +%s) - started )) s in all"
exit $result
