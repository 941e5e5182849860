#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that Windows programs are hardened as the loader sees it: ASLR
# (DYNAMIC_BASE, with a relocation table to move the image by; on x86_64
# also HIGH_ENTROPY_VA) and DEP (NX_COMPAT), as a console program that
# imports from system DLLs only: KERNEL32.dll and msvcrt.dll, and ADVAPI32.dll
# for the random seed of the stack protector, whose runtime is linked in
# (CryptGenRandom, imported only by that runtime, shows it is there).
#
# Usage: pe_hardening.sh i686|x86_64 PROGRAM.exe...
# Needs the target's objdump (Debian: binutils-mingw-w64-i686 or -x86-64).
set -euo pipefail

arch=$1
shift
objdump=$arch-w64-mingw32-objdump
wanted=(DYNAMIC_BASE NX_COMPAT)
[ "$arch" = x86_64 ] && wanted+=(HIGH_ENTROPY_VA)
imports=$'ADVAPI32.dll\nKERNEL32.dll\nmsvcrt.dll'

status=0
for program in "$@"; do
  headers=$("$objdump" -p "$program")
  # The flags are listed one a line under the DllCharacteristics value.
  flags=$(sed -n '/^DllCharacteristics/,/^[^[:space:]]/p' <<<"$headers")
  echo "$program: $(sed '$d; s/^[[:space:]]*//; s/[[:space:]]\+/ /g' <<<"$flags" |
    paste -sd ' ')"
  faults=()
  for flag in "${wanted[@]}"; do
    grep -qx "[[:space:]]*$flag" <<<"$flags" || faults+=("no $flag")
  done
  reloc_size=$("$objdump" -h "$program" | awk '$2 == ".reloc" { print $3 }')
  if grep -q 'relocations stripped' <<<"$headers" ||
    [ $((16#${reloc_size:-0})) = 0 ]; then
    faults+=("no relocation table (.reloc)")
  fi
  grep -q '^Subsystem.*(Windows CUI)' <<<"$headers" ||
    faults+=("not a console program")
  found=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | sort -f)
  [ "$found" = "$imports" ] ||
    faults+=("imports from $(paste -sd " " <<<"$found")")
  grep -q 'CryptGenRandom' <<<"$headers" ||
    faults+=("no stack protector runtime (no CryptGenRandom import)")
  for fault in "${faults[@]}"; do
    echo "  FAULT: $fault"
    status=1
  done
done
exit "$status"
