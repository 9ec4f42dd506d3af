# The library from the module beside the program.
find_package(Threads REQUIRED)

target_sources(signature PRIVATE signature_library_linux.cpp)
velmora_layer_includes(signature core platform charset signature)
target_link_libraries(signature PUBLIC platform PRIVATE Threads::Threads)

add_subdirectory(openssl)
