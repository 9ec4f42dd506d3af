# The Windows build's platform suite: the lookup over version resources and the build's own.
target_sources(platform_tests PRIVATE
  executable_path_win_test.cpp
  getvers_win_test.cpp
  own_version_win_test.cpp
  pe_fixture.cpp
  shared_library_win_test.cpp
  version_resource_test.cpp
)
target_include_directories(platform_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(platform_tests PRIVATE version)

# The ZIP cpack makes of this build, checked on the build machine: no Wine needed.
add_test(NAME Win32Zip.HoldsTheProgramAndItsWindowsReadmeInCrLf
  COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
          -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DVERSION=${PROJECT_VERSION} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/zip-test
          -P ${CMAKE_CURRENT_SOURCE_DIR}/win32_zip_test.cmake)
set_tests_properties(Win32Zip.HoldsTheProgramAndItsWindowsReadmeInCrLf PROPERTIES LABELS packaging TIMEOUT 120)

# The same ZIP signed by cpack as the signing option makes it, checked on the build machine with
# osslsigncode against a CA the test makes; its signed programs are then run under Wine
# (tests/e2e). Left out where osslsigncode is missing: a build needs it only to sign.
find_program(VELMORA_TEST_OPENSSL openssl REQUIRED)
find_program(VELMORA_TEST_OSSLSIGNCODE osslsigncode)
if(NOT VELMORA_TEST_OSSLSIGNCODE)
  message(STATUS "osslsigncode not found: the tests of the signed ZIP are left out")
  set(VELMORA_SIGNED_ZIP_FOLDER "" CACHE INTERNAL "The signed ZIP's files of the signing test")
else()
  set(VELMORA_SIGNED_ZIP_FOLDER ${CMAKE_CURRENT_BINARY_DIR}/signing-test/signed CACHE INTERNAL "The signed ZIP's files of the signing test")
  add_test(NAME Win32Zip.SignedWithTheMakersCertificateVerifiesAgainstItsCa
    COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DOPENSSL=${VELMORA_TEST_OPENSSL}
            -DOSSLSIGNCODE=${VELMORA_TEST_OSSLSIGNCODE} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
            -DVERSION=${PROJECT_VERSION} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/signing-test
            -P ${CMAKE_CURRENT_SOURCE_DIR}/win32_signing_test.cmake)
  set_tests_properties(Win32Zip.SignedWithTheMakersCertificateVerifiesAgainstItsCa PROPERTIES
    LABELS packaging TIMEOUT 180 FIXTURES_SETUP windows_signed_zip)
endif()
