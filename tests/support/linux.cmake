find_package(Boost 1.81 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Threads REQUIRED)

add_library(test_support STATIC
  child_process.cpp
  loopback_server.cpp
  scoped_locale.cpp
  squid_proxy.cpp
  test_ca.cpp
)
target_include_directories(test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(test_support
  PUBLIC core velmora_options
  PRIVATE Boost::headers OpenSSL::SSL OpenSSL::Crypto Threads::Threads
)
# The tests' squid configuration and its user, shared with the Windows build's squid_peer.sh.
set_source_files_properties(squid_proxy.cpp PROPERTIES COMPILE_DEFINITIONS VELMORA_SQUID_SUPPORT="${CMAKE_CURRENT_SOURCE_DIR}")

# The client's TLS from this build's module, for the tests that speak https.
add_library(built_tls STATIC built_tls.cpp)
target_include_directories(built_tls PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(built_tls PUBLIC program_modules velmora_options)
target_compile_definitions(built_tls PRIVATE VELMORA_TLS_MODULE="$<TARGET_FILE:velmora_tls>")
add_dependencies(built_tls velmora_tls)
velmora_module_build(built_tls ${PROJECT_VERSION} ${VELMORA_MODULE_BUILD_ID})

# The signature checks from this build's module, for the tests of signed descriptors.
add_library(built_signature STATIC built_signature.cpp)
target_include_directories(built_signature PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(built_signature PUBLIC program_modules velmora_options)
target_compile_definitions(built_signature PRIVATE VELMORA_SIGNATURE_MODULE="$<TARGET_FILE:velmora_signature>")
add_dependencies(built_signature velmora_signature)
velmora_module_build(built_signature ${PROJECT_VERSION} ${VELMORA_MODULE_BUILD_ID})

include(signed_descriptors.cmake)

# Locales under which the C library reads bytes as ASCII does not: text that must read the same on
# every machine is tested under them. Turkish lowers "I" to something other than "i"; Latin-1
# counts bytes above 0x7F as letters. Built once from Debian's locale sources.
set(testLocales ${CMAKE_CURRENT_BINARY_DIR}/locales)
foreach(locale tr_TR.UTF-8 de_DE.ISO-8859-1)
  if(NOT EXISTS ${testLocales}/${locale})
    file(MAKE_DIRECTORY ${testLocales})
    string(REPLACE "." ";" localeParts ${locale})
    list(GET localeParts 0 localeSource)
    list(GET localeParts 1 localeCharset)
    execute_process(COMMAND localedef -i ${localeSource} -f ${localeCharset} ${testLocales}/${locale}
                    RESULT_VARIABLE localedefResult OUTPUT_QUIET ERROR_VARIABLE localedefError)
    if(NOT localedefResult EQUAL 0)
      message(WARNING "Cannot build the tests' locale ${locale} (Debian's locales package holds its sources): ${localedefError}")
    endif()
  endif()
endforeach()
set_source_files_properties(scoped_locale.cpp PROPERTIES COMPILE_DEFINITIONS VELMORA_TEST_LOCALES="${testLocales}")

# Stand-ins for a system's ICU of another version, each alone in a folder of its own as
# libicuuc.so.<major>, passing every call on to the build's ICU: 99 with its version's names, 98
# with plain ones.
find_package(ICU REQUIRED COMPONENTS uc)
function(velmora_icu_stand_in major suffix)
  set(target icu_stand_in_${major})
  add_library(${target} SHARED icu_stand_in.cpp)
  target_compile_definitions(${target} PRIVATE VELMORA_ICU_STAND_IN_SUFFIX="${suffix}")
  target_link_libraries(${target} PRIVATE ICU::uc velmora_options)
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME libicuuc SUFFIX .so.${major} NO_SONAME ON
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/icu-${major})
  target_link_options(${target} PRIVATE -Wl,-soname,libicuuc.so.${major})
endfunction()
velmora_icu_stand_in(99 _99)
velmora_icu_stand_in(98 "")
