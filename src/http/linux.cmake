# The system's errors in the system's words.
target_sources(http PRIVATE failure_message_linux.cpp)
