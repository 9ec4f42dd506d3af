// A window toolkit module that needs a symbol version the system's C or C++ library lacks, as the
// real one does on a system older than the folder's floor.
extern "C" void VelmoraNewerFunction();

extern "C" void VelmoraNeedsNewerFunction() {
    VelmoraNewerFunction();
}
