# The Windows build's platform suite: the lookup over version resources and the build's own.
target_sources(platform_tests PRIVATE
  executable_path_win_test.cpp
  getvers_win_test.cpp
  own_version_win_test.cpp
  pe_fixture.cpp
  version_resource_test.cpp
)
target_include_directories(platform_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(platform_tests PRIVATE version)
