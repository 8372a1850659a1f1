# Readers of outside bytes in the platform layer. JPEG pictures.
zelpa_add_fuzzer(fuzz_jpeg SOURCES fuzz_jpeg.cpp LIBS zelpa_jpeg)
# Code page 932 decoding for display (checked against the UTF-8 rules of the vocabulary data).
zelpa_add_fuzzer(fuzz_cp932 SOURCES fuzz_cp932.cpp LIBS zelpa_system zelpa_vocabulary)
# The messages a later start of a program sends the first one, read as they arrive.
zelpa_add_fuzzer(fuzz_instance_messages SOURCES fuzz_instance_messages.cpp LIBS zelpa_system)
