# The Windows ZIP: velmora.exe, the maker's velmora-sign.exe, a sample configuration and the
# makers' Windows README in one folder, to be unpacked beside an application.
install(TARGETS velmora RUNTIME DESTINATION .)
# The maker's tool, for signing descriptors at release.
install(TARGETS velmora-sign RUNTIME DESTINATION .)
install(FILES packaging/VelmoraConfig.xml DESTINATION .)
# Named apart from the README an application may already keep in the same folder; the Windows
# one, in Windows' line ends, which Notepad before Windows 10 1809 needs.
include(cmake/readme.cmake)
velmora_readme(windows CRLF ${CMAKE_BINARY_DIR}/Velmora-README.txt)
install(FILES ${CMAKE_BINARY_DIR}/Velmora-README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${VELMORA_MAKER_NAME}")
set(CPACK_SYSTEM_NAME win32)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
include(cmake/windows_signing.cmake)
include(CPack)
