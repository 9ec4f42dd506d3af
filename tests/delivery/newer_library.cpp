// A stand-in for a C or C++ library newer than the system's: the build gives it the library's name
// and a symbol version the system's lacks, so a module linked against it is refused at load.
extern "C" void VelmoraNewerFunction() {}
