find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
target_sources(ui_tests PRIVATE
  accessibility_test.cpp
  check_test.cpp
  error_report_test.cpp
  lifecycle_test.cpp
  link_address_locale_test.cpp
  links_test.cpp
  picture_file_test.cpp
  window_test.cpp
)
# The Qt toolkit is linked in and handed to the application, in place of the module the program
# loads, so the tests drive the real widgets; signatures come from this build's module.
target_link_libraries(ui_tests PRIVATE built_signature toolkit_qt PkgConfig::TIFF Qt6::Test)
# Every window is made on Qt's offscreen platform: no display is needed.
gtest_discover_tests(ui_tests PROPERTIES LABELS ui ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 60)

# The window in every language, at the scales it is tested at: 1x and 2x.
add_executable(ui_language_tests language_window_test.cpp)
target_link_libraries(ui_language_tests PRIVATE ui toolkit_qt test_support GTest::gtest_main Qt6::Test velmora_options)
gtest_discover_tests(ui_language_tests TEST_PREFIX "1x." PROPERTIES LABELS ui TIMEOUT 60
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=1")
gtest_discover_tests(ui_language_tests TEST_PREFIX "2x." PROPERTIES LABELS ui TIMEOUT 60
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2")
