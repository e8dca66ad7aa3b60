#!/bin/sh
# 32-bit x86 Linux programs (and so wine32) on a kernel that cannot run them: Debian's
# qemu-i386-static registered for i386 ELF files in a binfmt_misc instance of a private user
# and mount namespace. Nothing outside that namespace changes.
#   i386-emulation.sh check        prints why it cannot work and fails, or succeeds silently
#   i386-emulation.sh run CMD...   runs CMD inside the namespace
qemu=/usr/bin/qemu-i386-static
entry=':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$qemu"':F'

in_namespace() {
  ORVANA_BINFMT_ENTRY="$entry" unshare --user --map-root-user --mount sh -c '
    mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null || exit 90
    printf "%s" "$ORVANA_BINFMT_ENTRY" > /proc/sys/fs/binfmt_misc/register 2>/dev/null || exit 91
    unset ORVANA_BINFMT_ENTRY
    exec "$@"' sh "$@"
}

case "${1:-}" in
check)
  [ -x "$qemu" ] || { echo "qemu-user-static is not installed"; exit 1; }
  grep -qw binfmt_misc /proc/filesystems 2>/dev/null || { echo "the kernel has no binfmt_misc"; exit 1; }
  command -v unshare >/dev/null || { echo "unshare is missing"; exit 1; }
  in_namespace /lib/ld-linux.so.2 --version >/dev/null 2>&1
  case $? in
  0) exit 0 ;;
  90) echo "binfmt_misc cannot be mounted in a user namespace here (a kernel older than 6.7?)" ;;
  91) echo "the i386 entry could not be registered" ;;
  *) echo "user namespaces are not available, or 32-bit programs still do not start" ;;
  esac
  exit 1 ;;
run)
  shift
  in_namespace "$@" ;;
*)
  echo "usage: $0 check | run CMD..." >&2
  exit 2 ;;
esac
