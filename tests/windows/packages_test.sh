#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows packages of one build, under wine. The installer runs silently
# into one folder, then into another, which removes the first; the program
# it installed runs a case file; the uninstaller runs silently, and then
# nothing of it is left: drive C holds the same files and the registry the
# same keys as before. Then the .zip is unpacked and its program runs the
# same cases.
#
# Usage: packages_test.sh i686|x86_64 BUILD_DIR
# BUILD_DIR is a configured and built Windows build; cpack makes its packages
# (makensis, Debian: nsis). WINEPREFIX names a prefix that is set up
# (wineboot -i) and may be changed; no other program may use it meanwhile.
set -euo pipefail

arch=$1
build=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
cases=$here/../e2e/arithmetic.cases
# The installer takes its folder as /D=, last and unquoted: no blanks in it.
earlier_folder='C:\TavimorEarlier'
folder='C:\TavimorTest'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavimor'
# What the installer has to put in its folder, beside the rest of the tree.
wanted_files=(bin/tavimor.exe share/doc/tavimor/README.md
  share/doc/tavimor/LICENSE share/doc/tavimor/CHANGELOG.md Uninstall.exe)
export WINEDEBUG=-all
# The shortcuts stay in the prefix: no menu entries for the desktop.
export WINEDLLOVERRIDES=winemenubuilder.exe=d
# No program waits on a console: none of the standard streams is a terminal.
exec </dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs a step and says how long it took, in milliseconds.
Step() {
  local label=$1 start=${EPOCHREALTIME/./}
  shift
  "$@"
  echo "-- $arch: $label: $(((${EPOCHREALTIME/./} - start) / 1000)) ms"
}

Fail() {
  echo "FAULT ($arch): $*"
  exit 1
}

Reg() {
  timeout 60 wine reg "$@"
}

# The state the packages must leave as they found it: the names of all files
# on drive C, and the registry where installers write, in both views (32-bit
# and 64-bit programs): the names of the vendors' keys, the uninstall list
# and the rest of CurrentVersion, the user's software keys and the PATH.
# (All of the registry would take seconds to export; reg writes UTF-16.)
State() {
  find "$WINEPREFIX/drive_c" -printf '%P\n' | sort
  local view
  for view in /reg:32 /reg:64; do
    Reg query 'HKLM\Software' "$view"
    Reg export 'HKLM\Software\Microsoft\Windows\CurrentVersion' \
      "$work/key.reg" /y "$view" >/dev/null
    iconv -f UTF-16 -t UTF-8 "$work/key.reg"
  done
  Reg export 'HKCU\Software' "$work/key.reg" /y >/dev/null
  iconv -f UTF-16 -t UTF-8 "$work/key.reg"
  Reg query 'HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
}

# The value of NAME in the uninstall key, as the 32-bit installer sees it.
UninstallValue() {
  Reg query "$uninstall_key" /v "$1" /reg:32 |
    tr -d '\r' | sed -n "s/^ *$1 *REG_SZ *//p"
}

RunCases() {
  python3 "$here/../e2e/run_cases.py" "$cases" --crlf --platform windows \
    -- wine "$1"
}

MakePackages() {
  cpack --config "$build/CPackConfig.cmake" -B "$work/packages" >/dev/null
  installer=$(echo "$work"/packages/tavimor-*.exe)
  zip=$(echo "$work"/packages/tavimor-*.zip)
  [ -f "$installer" ] || Fail "no installer"
  [ -f "$zip" ] || Fail "no .zip"
}

NoteState() {
  [ ! -e "$earlier" ] || Fail "$earlier_folder is there already"
  [ ! -e "$installed" ] || Fail "$folder is there already"
  State >"$work/before"
}

Install() {
  timeout 120 wine "$installer" /S "/D=$1" ||
    Fail "the installer ended with status $?"
}

CheckInstalled() {
  [ ! -e "$earlier" ] || Fail "installing again left $earlier_folder"
  local file
  for file in "${wanted_files[@]}"; do
    [ -f "$installed/$file" ] || Fail "not installed: $file"
  done
  [ "$(UninstallValue DisplayName)" = Tavimor ] ||
    Fail "not in the list of installed programs"
  [ "$(UninstallValue UninstallString)" = "\"$folder\\Uninstall.exe\"" ] ||
    Fail "the uninstall entry names $(UninstallValue UninstallString)"
  # The Start-menu entry starts the installed program.
  local shortcut
  shortcut=$(find "$WINEPREFIX/drive_c" \
    -path '*/Start Menu/Programs/Tavimor/Tavimor.lnk')
  [ -n "$shortcut" ] || Fail "no Start-menu entry"
  grep -qaF "$folder\\bin\\tavimor.exe" "$shortcut" ||
    Fail "the Start-menu entry does not start $folder\\bin\\tavimor.exe"
  "$here/pe_hardening.sh" "$arch" "$installed/bin/tavimor.exe"
  (cd "$installed" && find . -type f | sort) >"$work/installed-files"
}

# The uninstaller copies itself to the temporary folder, starts the copy and
# returns at once. Started from a copy of ours with _?= (the folder it
# removes), it does the work itself and returns when it is done.
Uninstall() {
  cp "$installed/Uninstall.exe" "$work/Uninstall.exe"
  timeout 120 wine "$work/Uninstall.exe" /S "_?=$folder" ||
    Fail "the uninstaller ended with status $?"
}

CheckNothingLeft() {
  State >"$work/after"
  diff "$work/before" "$work/after" ||
    Fail "the uninstaller left the differences above"
}

UnpackZip() {
  mkdir "$work/zip"
  (cd "$work/zip" && cmake -E tar xf "$zip")
  unpacked=$(echo "$work"/zip/*/)
  [ -f "$unpacked/bin/tavimor.exe" ] || Fail "no bin/tavimor.exe in the .zip"
  # The installer's tree, but for its uninstaller.
  diff <(cd "$unpacked" && find . -type f | sort) \
    <(grep -vx './Uninstall.exe' "$work/installed-files") ||
    Fail "the .zip and the installer hold different files"
}

earlier=$(winepath -u "$earlier_folder")
installed=$(winepath -u "$folder")
Step "packages made" MakePackages
Step "state noted" NoteState
Step "silent install" Install "$earlier_folder"
Step "silent install elsewhere" Install "$folder"
Step "installation checked" CheckInstalled
Step "installed program run" RunCases "$installed/bin/tavimor.exe"
Step "silent uninstall" Uninstall
Step "nothing left checked" CheckNothingLeft
Step ".zip unpacked" UnpackZip
Step ".zip program run" RunCases "$unpacked/bin/tavimor.exe"
