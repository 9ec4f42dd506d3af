find_package(Qt6 REQUIRED COMPONENTS Widgets)
target_sources(ui_tests PRIVATE
  check_test.cpp
  lifecycle_test.cpp
  link_address_locale_test.cpp
  picture_file_test.cpp
)
# The Qt toolkit is linked in and handed to the application, in place of the module the program
# loads, so the tests drive the real widgets; signatures come from this build's module.
target_link_libraries(ui_tests PRIVATE built_signature toolkit_qt)
# Every window is made on Qt's offscreen platform: no display is needed.
gtest_discover_tests(ui_tests PROPERTIES LABELS ui ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 60)
