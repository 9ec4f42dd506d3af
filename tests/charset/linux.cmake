# ICU's converters, with the ICU library the program opens.
target_sources(charset_tests PRIVATE icu_converters_test.cpp)
target_compile_definitions(charset_tests PRIVATE VELMORA_ICU_LIBRARY="$<TARGET_PROPERTY:charset,VELMORA_ICU_LIBRARY>")
