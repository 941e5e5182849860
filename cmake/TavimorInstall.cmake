# SPDX-License-Identifier: MIT
# What `cmake --install` puts under the prefix: the program, its manual page,
# its documentation and, on Linux, its desktop entry. Nothing of the tests is
# installed.
include(GNUInstallDirs)
# Directories made by the installation are rwxr-xr-x whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

# The manual page carries the version from project().
configure_file(${PROJECT_SOURCE_DIR}/doc/tavimor.1.in ${PROJECT_BINARY_DIR}/tavimor.1 @ONLY)

install(TARGETS tavimor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/tavimor.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(NOT WIN32)
  # The entry in a Linux desktop's applications menu, which opens the program
  # in a terminal.
  install(FILES ${PROJECT_SOURCE_DIR}/data/tavimor.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()
install(FILES
  ${PROJECT_SOURCE_DIR}/README.md
  ${PROJECT_SOURCE_DIR}/LICENSE
  ${PROJECT_SOURCE_DIR}/CHANGELOG.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Packages: `cpack -G TGZ` (the default; on Windows ZIP and NSIS, below) and
# `cpack -G DEB`, which needs dpkg-shlibdeps (Debian: dpkg-dev) to work out
# the libraries the program depends on. The `package` workflow preset builds,
# tests and makes both.
set(TAVIMOR_PACKAGE_CONTACT "The Tavimor developers <tavimor@example.org>"
    CACHE STRING "The maintainer named in the packages (Name <address>)")

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "The Tavimor developers")
set(CPACK_PACKAGE_CONTACT ${TAVIMOR_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive console calculator with a numbered menu")
set(CPACK_PACKAGE_DESCRIPTION
    "Tavimor offers nineteen operations through a numbered text menu: the four
arithmetic operations, parity, remainder and exact integer powers, square
and cube roots, sine, cosine and tangent in degrees or radians, logarithms,
the exponential and the absolute value. It reads the dialogue from standard
input, so scripts can pipe a session into it, and prints every result
exactly.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
if(WIN32)
  # Windows: the .zip, and an installer made with NSIS (`cpack -G NSIS`;
  # makensis, Debian: nsis, builds it on Linux too). The installer puts the
  # same tree in its folder (Program Files\Tavimor unless /D= says otherwise),
  # a Start-menu entry for bin\tavimor.exe, which as a console program opens
  # in a console window, an uninstaller and its entry in the list of
  # installed programs. An installed Tavimor is uninstalled first.
  set(CPACK_GENERATOR ZIP NSIS)
  set(CPACK_PACKAGE_INSTALL_DIRECTORY Tavimor)
  set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Tavimor)
  set(CPACK_PACKAGE_EXECUTABLES tavimor Tavimor)
  set(CPACK_NSIS_DISPLAY_NAME Tavimor)
  set(CPACK_NSIS_PACKAGE_NAME Tavimor)
  set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
  # CPackConfig.cmake is read as CMake code, so a backslash meant for the
  # NSIS script is written four times here.
  set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\tavimor.exe")
  # The installer itself is a 32-bit program, which Windows shows the 32-bit
  # program folder and registry. The 64-bit one asks for the 64-bit ones:
  # Program Files, not Program Files (x86), and the registry's own keys, not
  # those under Wow6432Node (TavimorNsis.nsh.in).
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    set(TAVIMOR_NSIS_REGISTRY_VIEW 64)
  else()
    set(TAVIMOR_NSIS_REGISTRY_VIEW 32)
  endif()
  # Our additions to CPack's script: the registry view, and the removal of
  # an installed Tavimor (the template's own uninstall-first leaves the old
  # uninstaller and its folder behind, and the uninstaller the vendor's empty
  # key).
  configure_file(${PROJECT_SOURCE_DIR}/cmake/TavimorNsis.nsh.in
                 ${PROJECT_BINARY_DIR}/TavimorNsis.nsh @ONLY)
  set(CPACK_NSIS_DEFINES "!include '${PROJECT_BINARY_DIR}/TavimorNsis.nsh'")
  set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS "!insertmacro TavimorBeforeInstall")
  set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "!insertmacro TavimorBeforeUninstall")
else()
  set(CPACK_GENERATOR TGZ)
endif()

# The same sources make the same package, whatever the folder, the time and
# the umask: the script run before packing gives every file the time of the
# last commit, every directory fixed permissions, and lays the Debian
# package's documents out as Debian wants them (it names what it needs in
# CPACK_TAVIMOR_*); the one run after gives the .deb's own three members
# fixed permissions too.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/TavimorPackageTree.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/TavimorPackageModes.cmake)
set(CPACK_TAVIMOR_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_TAVIMOR_BINDIR ${CMAKE_INSTALL_BINDIR})
set(CPACK_TAVIMOR_MANDIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_TAVIMOR_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_TAVIMOR_STRIP ${CMAKE_STRIP})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# `cpack --config CPackSourceConfig.cmake`: the sources without builds.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/\\\\.git$" "/build/" "/out/")

include(CPack)
