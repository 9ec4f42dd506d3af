# The shared cases only: the code pages' decoding is covered by them.
