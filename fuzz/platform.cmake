# Reader of outside bytes in the platform layer: JPEG pictures.
zelpa_add_fuzzer(fuzz_jpeg SOURCES fuzz_jpeg.cpp LIBS zelpa_jpeg)
