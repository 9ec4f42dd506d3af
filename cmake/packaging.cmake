# Install layout, its archive and the Debian package: one folder holding the program, its window
# toolkit, TLS and signature modules with their debug files, the maker's signing tool, a sample configuration and the makers' README,
# ready to be copied beside an application; the install and the archive add the folder's own Qt 6
# runtime.
if(TARGET velmora)
  if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
    set(CMAKE_INSTALL_PREFIX /opt/velmora CACHE PATH "Folder the install lays out" FORCE)
  endif()

  install(TARGETS velmora RUNTIME DESTINATION .)
  install(TARGETS velmora_toolkit LIBRARY DESTINATION .)
  install(FILES $<TARGET_FILE:velmora_toolkit>.debug DESTINATION .)
  install(TARGETS velmora_tls LIBRARY DESTINATION .)
  install(FILES $<TARGET_FILE:velmora_tls>.debug DESTINATION .)
  install(TARGETS velmora_signature LIBRARY DESTINATION .)
  install(FILES $<TARGET_FILE:velmora_signature>.debug DESTINATION .)
  # The maker's tool, for signing descriptors at release.
  install(TARGETS velmora-sign RUNTIME DESTINATION .)
  install(FILES packaging/VelmoraConfig.xml DESTINATION .)
  # Named apart from the README an application may already keep in the same folder.
  include(cmake/readme.cmake)
  velmora_readme(linux UNIX ${CMAKE_BINARY_DIR}/Velmora-README.txt)
  install(FILES ${CMAKE_BINARY_DIR}/Velmora-README.txt DESTINATION .)

  # The folder's own Qt 6 runtime (velmora-runtime/), for desktops without Qt; the Debian package
  # leaves it out and depends on the system's Qt instead.
  find_package(Qt6 REQUIRED COMPONENTS Core)
  find_program(VELMORA_PATCHELF patchelf REQUIRED)
  find_program(VELMORA_READELF readelf REQUIRED)
  # GLVND's, bundled as a fall-back (see bundle_runtime.cmake).
  find_library(VELMORA_OPENGL NAMES libOpenGL.so.0 REQUIRED)
  install(CODE "
    set(FOLDER \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    set(QT_PLUGINS \"${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}\")
    set(PATCHELF \"${VELMORA_PATCHELF}\")
    set(READELF \"${VELMORA_READELF}\")
    set(OPENGL \"${VELMORA_OPENGL}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/bundle_runtime.cmake\")" COMPONENT Bundle)

  string(REGEX REPLACE "^www\\." "" velmoraMakerDomain "${VELMORA_MAKER_HOST}")
  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_PACKAGE_NAME velmora)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_VENDOR "${VELMORA_MAKER_NAME}")
  set(CPACK_PACKAGE_CONTACT "${VELMORA_MAKER_NAME} <packages@${velmoraMakerDomain}>")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Update notifier to ship with an application")
  string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Velmora sits in an application's folder beside VelmoraConfig.xml. At start it fetches the\n"
    "update descriptor the configuration names and shows one small window only when a newer\n"
    "version of the application is offered. Installs into /opt/velmora; see Velmora-README.txt.")
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://${VELMORA_MAKER_HOST}/velmora")
  # https needs the trusted certificates, the links a browser, the window on Wayland Qt's plugin.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ca-certificates, xdg-utils, qt6-wayland")
  # The archive holds the self-contained folder, named for what it runs on; gzip, as xz takes ten
  # times as long for a third less.
  set(CPACK_PACKAGE_FILE_NAME velmora-${PROJECT_VERSION}-linux-x86_64)
  # The libraries come from the program and from the modules beside it, the toolkit's (Qt) and the
  # TLS and signature ones (OpenSSL), and from the signing tool: dpkg-shlibdeps reads them all at
  # packaging time.
  # It runs in a folder of its own, with the empty debian/control it insists on.
  set(velmoraShlibsFolder ${CMAKE_BINARY_DIR}/CPackLibraryDepends)
  file(WRITE ${velmoraShlibsFolder}/debian/control "")
  string(CONFIGURE [[
if(CPACK_GENERATOR STREQUAL "DEB")
  # The program's files only, under /opt/velmora, with no Qt runtime of its own.
  set(CPACK_INSTALL_CMAKE_PROJECTS "@PROJECT_BINARY_DIR@;@PROJECT_NAME@;Unspecified;/")
  set(CPACK_PACKAGING_INSTALL_PREFIX /opt/velmora)
  execute_process(
    COMMAND dpkg-shlibdeps -O "-e$<TARGET_FILE:velmora>" "-e$<TARGET_FILE:velmora_toolkit>" "-e$<TARGET_FILE:velmora_tls>"
            "-e$<TARGET_FILE:velmora_signature>" "-e$<TARGET_FILE:velmora-sign>"
    WORKING_DIRECTORY "@velmoraShlibsFolder@"
    OUTPUT_VARIABLE shlibs ERROR_VARIABLE shlibsErrors RESULT_VARIABLE shlibsResult
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT shlibsResult EQUAL 0 OR NOT shlibs MATCHES "^shlibs:Depends=(.+)$")
    message(FATAL_ERROR "dpkg-shlibdeps failed: ${shlibsErrors}")
  endif()
  # Read through Qt's plugins, so no library dependency names it: tiff, icns and the other formats.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}, qt6-image-formats-plugins")
endif()
]] velmoraShlibsScript @ONLY)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/CPackLibraryDepends.cmake CONTENT "${velmoraShlibsScript}")
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackLibraryDepends.cmake)
  include(CPack)
endif()
