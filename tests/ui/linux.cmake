find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
target_sources(ui_tests PRIVATE
  accessibility_test.cpp
  check_test.cpp
  error_report_test.cpp
  lifecycle_test.cpp
  link_address_locale_test.cpp
  links_test.cpp
  own_picture_readers_test.cpp
  picture_equivalence_test.cpp
  picture_file_test.cpp
  window_test.cpp
)
# The Qt toolkit is linked in and handed to the application, in place of the module the program
# loads, so the tests drive the real widgets; signatures come from this build's module.
target_link_libraries(ui_tests PRIVATE built_signature toolkit_qt PkgConfig::TIFF Qt6::Test)
# Every window is made on Qt's offscreen platform: no display is needed.
gtest_discover_tests(ui_tests PROPERTIES LABELS ui ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 60)
