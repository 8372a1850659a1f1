# Reader of outside bytes in the platform layer: JPEG pictures.
zelpa_add_fuzzer(fuzz_jpeg SOURCES fuzz_jpeg.cpp LIBS zelpa_jpeg)
# Code page 932 decoding for display (checked against the UTF-8 rules of the vocabulary data).
zelpa_add_fuzzer(fuzz_cp932 SOURCES fuzz_cp932.cpp LIBS zelpa_system zelpa_vocabulary)
