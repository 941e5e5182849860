# SPDX-License-Identifier: MIT
# Run by CPack once it has made the packages (CPACK_POST_BUILD_SCRIPTS in
# TavimorInstall.cmake). A .deb is an ar archive of three members, and CPack
# gives each member the mode its file had, which follows the umask; here
# each gets 0644, as dpkg-deb gives them, so that any umask makes the same
# bytes. (The directories inside the package get theirs in
# TavimorPackageTree.cmake.)

# An ar archive: the magic line, then each member as a header of 60 ASCII
# bytes and its data, padded to an even length. In the header the mode is 8
# bytes, octal and padded with blanks, at offset 40, and the size 10 bytes,
# decimal, at offset 48; the header ends with ` and a line break.
set(ar_magic_size 8)
set(ar_header_size 60)
set(ar_mode_offset 40)
set(ar_size_offset 48)
set(ar_header_end "`\n")
set(member_mode "100644  ")

# Writes `bytes` over the bytes of `file` from `offset` on.
function(overwrite file offset bytes)
  execute_process(
    COMMAND printf %s "${bytes}"
    COMMAND dd of=${file} bs=1 seek=${offset} conv=notrunc status=none
    COMMAND_ERROR_IS_FATAL ANY)
endfunction()

function(set_member_modes deb)
  file(READ ${deb} magic LIMIT ${ar_magic_size})
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${deb} is not an ar archive")
  endif()
  file(SIZE ${deb} deb_size)
  set(offset ${ar_magic_size})
  while(offset LESS deb_size)
    file(READ ${deb} header OFFSET ${offset} LIMIT ${ar_header_size})
    string(SUBSTRING "${header}" ${ar_size_offset} 10 member_size)
    string(STRIP "${member_size}" member_size)
    string(SUBSTRING "${header}" 58 2 header_end)
    if(NOT header_end STREQUAL ar_header_end OR NOT member_size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${deb}: no ar member header at byte ${offset}")
    endif()
    math(EXPR mode_at "${offset} + ${ar_mode_offset}")
    overwrite(${deb} ${mode_at} "${member_mode}")
    math(EXPR offset "${offset} + ${ar_header_size} + ${member_size} + ${member_size} % 2")
  endwhile()
endfunction()

foreach(package ${CPACK_PACKAGE_FILES})
  if(package MATCHES "\\.deb$")
    set_member_modes(${package})
  endif()
endforeach()
