# Signed descriptors for the tests of both builds, made at build time by the openssl command line
# and Python's cryptography (make_signed_descriptors.py), never by the program's own code.
find_program(VELMORA_PYTHON python3 REQUIRED)
set(signedFolder ${CMAKE_CURRENT_BINARY_DIR}/signed)
add_custom_command(
  OUTPUT ${signedFolder}/signed_descriptors.h
  COMMAND ${CMAKE_COMMAND} -E make_directory ${signedFolder}
  COMMAND ${VELMORA_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/make_signed_descriptors.py ${signedFolder}/signed_descriptors.h
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/make_signed_descriptors.py
  COMMENT "Signing the tests' descriptors with openssl's keys")
add_custom_target(signed_descriptors DEPENDS ${signedFolder}/signed_descriptors.h)
add_library(signed_fixture INTERFACE)
target_include_directories(signed_fixture INTERFACE ${signedFolder})
add_dependencies(signed_fixture signed_descriptors)
