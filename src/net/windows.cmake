# The Windows build's network layer, so far the body's text: character sets from our own table
# and decoders, legacy code pages from the system, in place of ICU.
add_library(net STATIC
  body_text.cpp
  charset_decoder_win.cpp
  charset_table.cpp
  unicode_decoding.cpp
)
velmora_layer_includes(net core net)
target_link_libraries(net PUBLIC core)
