# SPDX-License-Identifier: MIT
# Run by CPack in the staging tree of each package, before it packs it
# (CPACK_PRE_BUILD_SCRIPTS in TavimorInstall.cmake).
#
# Every package: the files' times are the time of the last commit
# (SOURCE_DATE_EPOCH, unless the environment gives one), and every directory
# is rwxr-xr-x, whatever the umask it was made under, so that the same
# sources make the same bytes in any folder at any time, under any umask.
# (The files have fixed modes of their own.)
#
# The Debian package also gets its documents as Debian's policy wants them,
# each gzipped with -9n (no name, no time): the manual page; README.md; a
# machine-readable copyright file made from LICENSE, in its place; and
# changelog.gz, CHANGELOG.md in the Debian changelog format, in place of
# CHANGELOG.md. The program loses the .comment section that strip leaves.

if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(
    COMMAND git -C ${CPACK_TAVIMOR_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE git_failed ERROR_QUIET)
  # Outside a clone, the packing time stays, as CPack has it.
  if(NOT git_failed AND commit_time MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
  endif()
endif()

# The staging tree's directories, itself included: some are made by CPack
# with the umask's mode, not with CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS.
file(GLOB_RECURSE staged LIST_DIRECTORIES true ${CPACK_TEMPORARY_DIRECTORY}/*)
file(CHMOD ${CPACK_TEMPORARY_DIRECTORY} ${staged}
     DIRECTORY_PERMISSIONS ${CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(root ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(docs ${root}/${CPACK_TAVIMOR_DOCDIR})
set(source ${CPACK_TAVIMOR_SOURCE_DIR})
set(readable OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# Replaces `file` by `file`.gz, gzipped with -9n.
function(gzip_document file)
  execute_process(COMMAND gzip -9n ${file} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip -9n ${file} failed")
  endif()
  file(CHMOD ${file}.gz PERMISSIONS ${readable})
endfunction()

# Writes `text` into `file` with the permissions of a document.
function(write_document file text)
  file(WRITE ${file} "${text}")
  file(CHMOD ${file} PERMISSIONS ${readable})
endfunction()

# The copyright file (DEP-5): the copyright line and the permission notice of
# LICENSE, the notice as a field's continuation lines, each empty line a
# lone ".".
file(READ ${source}/LICENSE licence)
if(NOT licence MATCHES "Copyright \\(c\\) ([^\n]+)\n")
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) ...\"")
endif()
set(holder "${CMAKE_MATCH_1}")
string(FIND "${licence}" "Permission is hereby granted" notice_start)
string(SUBSTRING "${licence}" ${notice_start} -1 notice)
string(STRIP "${notice}" notice)
string(REPLACE "\n\n" "\n.\n" notice "${notice}")
string(REPLACE "\n" "\n " notice "${notice}")
write_document(${docs}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${CPACK_PACKAGE_NAME}
Upstream-Contact: ${CPACK_PACKAGE_CONTACT}

Files: *
Copyright: ${holder}
License: Expat
 ${notice}
")
file(REMOVE ${docs}/LICENSE)

# The Debian changelog: one entry per release of CHANGELOG.md ("## VERSION -
# YYYY-MM-DD"), newest first as there, its text indented by two spaces and
# each "### Heading" written "Heading:"; the text before the first release is
# left out.
file(READ ${source}/CHANGELOG.md markdown)
string(FIND "${markdown}" "\n## " start)
if(start EQUAL -1)
  message(FATAL_ERROR "CHANGELOG.md has no release (\"## VERSION - DATE\")")
endif()
math(EXPR start "${start} + 1")
string(SUBSTRING "${markdown}" ${start} -1 releases)
set(changelog "")
while(NOT releases STREQUAL "")
  string(FIND "${releases}" "\n## " next)
  if(next EQUAL -1)
    set(release "${releases}")
    set(releases "")
  else()
    string(SUBSTRING "${releases}" 0 ${next} release)
    math(EXPR next "${next} + 1")
    string(SUBSTRING "${releases}" ${next} -1 releases)
  endif()
  if(NOT release MATCHES "^## ([^ \n]+) - ([0-9]+-[0-9]+-[0-9]+)\n(.*)$")
    message(FATAL_ERROR "CHANGELOG.md: a release heading is not "
                        "\"## VERSION - YYYY-MM-DD\"")
  endif()
  set(version "${CMAKE_MATCH_1}")
  set(day "${CMAKE_MATCH_2}")
  string(STRIP "${CMAKE_MATCH_3}" text)
  string(REGEX REPLACE "(^|\n)### ([^\n]*)" "\\1\\2:" text "${text}")
  string(REGEX REPLACE "\n([^\n])" "\n  \\1" text "${text}")
  execute_process(COMMAND date -u -R -d ${day}
                  OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  string(APPEND changelog
"${CPACK_PACKAGE_NAME} (${version}) unstable; urgency=medium

  ${text}

 -- ${CPACK_PACKAGE_CONTACT}  ${date}

")
endwhile()
string(STRIP "${changelog}" changelog)
write_document(${docs}/changelog "${changelog}\n")
file(REMOVE ${docs}/CHANGELOG.md)

gzip_document(${docs}/changelog)
gzip_document(${docs}/README.md)
file(GLOB manual_pages ${root}/${CPACK_TAVIMOR_MANDIR}/man*/*)
foreach(page ${manual_pages})
  gzip_document(${page})
endforeach()

execute_process(
  COMMAND ${CPACK_TAVIMOR_STRIP} --remove-section=.comment
          ${root}/${CPACK_TAVIMOR_BINDIR}/${CPACK_PACKAGE_NAME}
  COMMAND_ERROR_IS_FATAL ANY)
