# The legacy sets through the system's code pages, in place of ICU.
target_sources(charset PRIVATE legacy_charset_win.cpp)
