find_package(PkgConfig REQUIRED)
pkg_check_modules(ATSPI REQUIRED IMPORTED_TARGET atspi-2 gobject-2.0)
add_executable(e2e_tests
  accessibility_bus.cpp
  desktop_test.cpp
  e2e_test.cpp
  openbox.cpp
  program_run.cpp
  proxy_test.cpp
  screen_reader.cpp
  screen_reader_test.cpp
  xvfb.cpp
)
target_link_libraries(e2e_tests PRIVATE test_support signed_fixture toolkit PkgConfig::ATSPI GTest::gtest_main velmora_options)
target_compile_definitions(e2e_tests PRIVATE
  VELMORA_EXECUTABLE="$<TARGET_FILE:velmora>"
  VELMORA_TOOLKIT_MODULE="$<TARGET_FILE:velmora_toolkit>"
  VELMORA_TLS_MODULE="$<TARGET_FILE:velmora_tls>"
  VELMORA_SIGNATURE_MODULE="$<TARGET_FILE:velmora_signature>"
  VELMORA_DESCRIPTOR_SERVER="$<TARGET_FILE:velmora_descriptor_server>"
  VELMORA_PROJECT_VERSION="${PROJECT_VERSION}"
  VELMORA_PICTURE_FIXTURES="${PROJECT_SOURCE_DIR}/tests/picture/fixtures"
  VELMORA_ICU_STAND_IN_99="$<TARGET_FILE:icu_stand_in_99>"
)
add_dependencies(e2e_tests velmora velmora_descriptor_server icu_stand_in_99)
# One at a time and alone: a starved X server refuses connections and the runs would measure that.
gtest_discover_tests(e2e_tests TEST_FILTER "-OnDesktop.*:ScreenReader.*" PROPERTIES LABELS e2e TIMEOUT 120 RUN_SERIAL TRUE)
# The cases under a window manager share one, started once: they run as one test.
add_test(NAME OnDesktop COMMAND e2e_tests --gtest_filter=OnDesktop.*)
set_tests_properties(OnDesktop PROPERTIES LABELS e2e TIMEOUT 120 RUN_SERIAL TRUE)
# The cases a screen reader reads share one accessibility bus as well.
add_test(NAME ScreenReader COMMAND e2e_tests --gtest_filter=ScreenReader.*)
set_tests_properties(ScreenReader PROPERTIES LABELS e2e TIMEOUT 120 RUN_SERIAL TRUE)
