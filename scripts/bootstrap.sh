#!/bin/sh
# Installs what the build, the tests and `make run` need on Debian 12; does nothing when all
# of it is there already. Runs as root (or through sudo when available).
set -e
SUDO=""
[ "$(id -u)" = 0 ] || SUDO="sudo"
need=""
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }
pkgs="mingw-w64 g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-i686 binutils-mingw-w64-x86-64 cmake make
      wine wine32:i386 wine64 xvfb xauth fonts-wine googletest imagemagick fp-utils-3.2.2 zip unzip clang"
for p in $pkgs; do have "$p" || need="$need $p"; done
export DEBIAN_FRONTEND=noninteractive
if [ -n "$need" ]; then
  echo "bootstrap: installing$need"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
  fi
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends $need
fi
# Where the kernel cannot run 32-bit code, the shipped PE32 programs are tested under
# user-mode emulation (scripts/i386-emulation.sh), which needs qemu-user-static and a kernel
# with binfmt_misc. Without them the tests run the 64-bit build alone, and say so.
if ! /lib/ld-linux.so.2 --version >/dev/null 2>&1 && ! have qemu-user-static; then
  if grep -qw binfmt_misc /proc/filesystems 2>/dev/null; then
    echo "bootstrap: installing qemu-user-static (this kernel cannot run 32-bit programs)"
    $SUDO apt-get install -y -qq --no-install-recommends qemu-user-static ||
      { $SUDO apt-get update -qq && $SUDO apt-get install -y -qq --no-install-recommends qemu-user-static; } ||
      echo "bootstrap: qemu-user-static could not be installed; the PE32 programs will not be tested"
  fi
fi
