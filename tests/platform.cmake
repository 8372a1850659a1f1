# The system services: safe saves and whole-file reads, code page 932.
zelpa_add_test(test_safe_file SOURCES test_safe_file.cpp LIBS zelpa_system)
zelpa_add_test(test_cp932 SOURCES test_cp932.cpp LIBS zelpa_system)
