# Signatures from this build's module; the Qt toolkit linked in, its windows on the offscreen
# platform.
target_link_libraries(signature_tests PRIVATE built_signature toolkit_qt)
gtest_discover_tests(signature_tests PROPERTIES LABELS ui ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 60)
