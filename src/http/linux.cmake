# The system's errors in the system's words; the proxy from curl's variables, Basic credentials only.
target_sources(http PRIVATE
  failure_message_linux.cpp
  proxy_challenge_linux.cpp
  proxy_route_linux.cpp
)
