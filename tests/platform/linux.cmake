target_sources(platform_tests PRIVATE
  elf_fixture.cpp
  elf_section_test.cpp
  getvers_locale_test.cpp
  shared_library_linux_test.cpp
  user_languages_test.cpp
  version_info_format_test.cpp
)
target_link_libraries(platform_tests PRIVATE test_support)

find_package(Qt6 REQUIRED COMPONENTS Gui)
add_executable(resources_tests resources_test.cpp)
target_link_libraries(resources_tests PRIVATE resources Qt6::Gui velmora_options GTest::gtest_main)
gtest_discover_tests(resources_tests PROPERTIES LABELS unit TIMEOUT 60)

# The install and the package need the program, built by the app's own target.
if(TARGET velmora)
  add_executable(packaging_tests packaging_test.cpp)
  target_link_libraries(packaging_tests PRIVATE platform test_support GTest::gtest_main)
  target_compile_definitions(packaging_tests PRIVATE
    VELMORA_TEST_PROJECT_VERSION="${PROJECT_VERSION}"
    VELMORA_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VELMORA_TEST_BUILD_DIR="${PROJECT_BINARY_DIR}"
    VELMORA_TEST_CMAKE="${CMAKE_COMMAND}"
    VELMORA_TEST_CPACK="${CMAKE_CPACK_COMMAND}"
    # What the program opens by name at run time: ICU, the picture libraries, GLVND's OpenGL.
    VELMORA_TEST_OPENED_LIBRARIES="$<TARGET_PROPERTY:charset,VELMORA_ICU_LIBRARY> $<JOIN:$<TARGET_PROPERTY:picture,VELMORA_OPENED_LIBRARIES>, > libOpenGL.so.0")
  add_dependencies(packaging_tests velmora)
  gtest_discover_tests(packaging_tests PROPERTIES LABELS packaging TIMEOUT 120)
endif()
