# ICU's converters, with the ICU library the program opens and stand-ins of other versions.
target_sources(charset_tests PRIVATE icu_converters_test.cpp)
target_compile_definitions(charset_tests PRIVATE VELMORA_ICU_LIBRARY="$<TARGET_PROPERTY:charset,VELMORA_ICU_LIBRARY>"
  VELMORA_ICU_STAND_IN_98="$<TARGET_FILE:icu_stand_in_98>" VELMORA_ICU_STAND_IN_99="$<TARGET_FILE:icu_stand_in_99>")
add_dependencies(charset_tests icu_stand_in_98 icu_stand_in_99)
