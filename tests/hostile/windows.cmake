# The shared cases only: the memcheck run needs valgrind, https here the Linux build's TLS module.
