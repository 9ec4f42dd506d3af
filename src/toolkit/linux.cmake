add_subdirectory(qt)
