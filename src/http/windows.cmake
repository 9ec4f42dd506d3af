# The client over Winsock; the system's failures in words from our own table of Winsock's numbers.
target_sources(http PRIVATE failure_message_win.cpp)
