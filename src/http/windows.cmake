# The client over Winsock; the system's failures in words from our own table of Winsock's numbers;
# the proxy from the user's Internet settings (winhttp.dll from the system folder, loaded at run
# time), its challenges answered through SSPI.
target_sources(http PRIVATE
  failure_message_win.cpp
  proxy_challenge_win.cpp
  proxy_route_win.cpp
  winhttp_proxy_settings.cpp
)
