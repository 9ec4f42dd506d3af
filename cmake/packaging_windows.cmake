# The Windows ZIP: velmora.exe, the maker's velmora-sign.exe, a sample configuration and the makers' README in one folder, to
# be unpacked beside an application.
install(TARGETS velmora RUNTIME DESTINATION .)
# The maker's tool, for signing descriptors at release.
install(TARGETS velmora-sign RUNTIME DESTINATION .)
install(FILES packaging/VelmoraConfig.xml DESTINATION .)
# Named apart from the README an application may already keep in the same folder.
install(FILES packaging/README.txt DESTINATION . RENAME Velmora-README.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${VELMORA_MAKER_NAME}")
set(CPACK_SYSTEM_NAME win32)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)
