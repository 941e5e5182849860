#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows packages of one build, under wine. Given the build of the
# other kind (32-bit or 64-bit), its installer runs first, into a folder of
# its own. The installer runs silently into its default folder (the Program
# Files of the program's own kind), which removes the other kind's Tavimor,
# then into another, which removes the first; its keys are in the registry
# view of the program's own kind, and not in the other; the program it
# installed runs a case file; the uninstaller runs silently, and then
# nothing of it is left: drive C holds the same files and the registry the
# same keys as before. Then the .zip is unpacked and its program runs the
# same cases.
#
# Usage: packages_test.sh i686|x86_64 BUILD_DIR [OTHER_BUILD_DIR]
# BUILD_DIR is a configured and built Windows build; cpack makes its packages
# (makensis, Debian: nsis). WINEPREFIX names a 64-bit prefix (wine64's
# default) that is set up (wineboot -i) and may be changed; no other program
# may use it meanwhile.
set -euo pipefail

arch=$1
build=$(realpath "$2")
other_build=${3:+$(realpath "$3")}
here=$(cd "$(dirname "$0")" && pwd)
cases=$here/../e2e/arithmetic.cases
# The program's kind: where its installer installs by default, and the
# registry view of its keys (reg's /reg:32 or /reg:64), against the other
# view. The 32-bit view is the 64-bit one's Wow6432Node.
case $arch in
  i686) default_folder='C:\Program Files (x86)\Tavimor' view=32 other_view=64 ;;
  x86_64) default_folder='C:\Program Files\Tavimor' view=64 other_view=32 ;;
  *) echo "usage: packages_test.sh i686|x86_64 BUILD_DIR" >&2; exit 2 ;;
esac
# The installer takes another folder as /D=, last and unquoted: no blanks in
# it.
folder='C:\TavimorTest'
other_folder='C:\TavimorOtherKind'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavimor'
folder_key='HKLM\Software\The Tavimor developers\Tavimor'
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

# The value of NAME in the uninstall key, in the program's registry view.
UninstallValue() {
  Reg query "$uninstall_key" /v "$1" "/reg:$view" |
    tr -d '\r' | sed -n "s/^ *$1 *REG_SZ *//p"
}

# The program's keys are in its own registry view, and not in the other.
CheckRegistryView() {
  local key
  for key in "$uninstall_key" "$folder_key"; do
    Reg query "$key" "/reg:$view" >/dev/null ||
      Fail "$key is not in the $view-bit registry view"
    if Reg query "$key" "/reg:$other_view" >/dev/null 2>&1; then
      Fail "$key is in the $other_view-bit registry view"
    fi
  done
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
  [ -n "$other_build" ] || return 0
  cpack --config "$other_build/CPackConfig.cmake" -G NSIS \
    -B "$work/other-packages" >/dev/null
  other_installer=$(echo "$work"/other-packages/tavimor-*.exe)
  [ -f "$other_installer" ] || Fail "no installer in $other_build"
}

NoteState() {
  [ ! -e "$earlier" ] || Fail "$default_folder is there already"
  [ ! -e "$installed" ] || Fail "$folder is there already"
  State >"$work/before"
}

# Installs into the folder given, or without one into the default folder.
Install() {
  timeout 120 wine "$installer" /S ${1:+"/D=$1"} ||
    Fail "the installer ended with status $?"
}

InstallOtherKind() {
  timeout 120 wine "$other_installer" /S "/D=$other_folder" ||
    Fail "the other kind's installer ended with status $?"
  [ -f "$other/bin/tavimor.exe" ] || Fail "nothing installed in $other_folder"
}

CheckDefaultFolder() {
  [ -f "$earlier/bin/tavimor.exe" ] || Fail "nothing installed in $default_folder"
  [ ! -e "$other" ] || Fail "installing left the other kind's $other_folder"
}

CheckInstalled() {
  [ ! -e "$earlier" ] || Fail "installing again left $default_folder"
  local file
  for file in "${wanted_files[@]}"; do
    [ -f "$installed/$file" ] || Fail "not installed: $file"
  done
  CheckRegistryView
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

earlier=$(winepath -u "$default_folder")
other=$(winepath -u "$other_folder")
installed=$(winepath -u "$folder")
Step "packages made" MakePackages
Step "state noted" NoteState
if [ -n "$other_build" ]; then
  Step "the other kind installed" InstallOtherKind
fi
Step "silent install" Install
Step "default folder checked" CheckDefaultFolder
Step "silent install elsewhere" Install "$folder"
Step "installation checked" CheckInstalled
Step "installed program run" RunCases "$installed/bin/tavimor.exe"
Step "silent uninstall" Uninstall
Step "nothing left checked" CheckNothingLeft
Step ".zip unpacked" UnpackZip
Step ".zip program run" RunCases "$unpacked/bin/tavimor.exe"
