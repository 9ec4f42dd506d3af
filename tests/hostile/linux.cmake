# The memcheck run and https against hostile servers.
target_link_libraries(hostile_tests PRIVATE built_tls)

# Apart from hostile_tests, whose allocation meter replaces operator new.
find_program(VELMORA_VALGRIND valgrind)
add_executable(memcheck_tests
  memcheck_test.cpp
)
target_link_libraries(memcheck_tests PRIVATE test_support GTest::gtest_main velmora_options)
target_compile_definitions(memcheck_tests PRIVATE
  VELMORA_EXECUTABLE="$<TARGET_FILE:velmora>"
  VELMORA_VALGRIND="$<$<BOOL:${VELMORA_VALGRIND}>:${VELMORA_VALGRIND}>"
  VELMORA_SANITIZED="$<IF:$<BOOL:${VELMORA_SANITIZE}>,ON,OFF>"
)
add_dependencies(memcheck_tests velmora)
gtest_discover_tests(memcheck_tests PROPERTIES LABELS hostile TIMEOUT 120)
