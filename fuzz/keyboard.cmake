# Readers of outside bytes in the keyboard: references, EUC-KR paste, pair table, settings.
zelpa_add_fuzzer(fuzz_parserefs SOURCES fuzz_parserefs.cpp LIBS zelpa_keyboard_units)
zelpa_add_fuzzer(fuzz_eucpaste SOURCES fuzz_eucpaste.cpp LIBS zelpa_keyboard_units)
zelpa_add_fuzzer(fuzz_loadtable SOURCES fuzz_loadtable.cpp LIBS zelpa_keyboard_units)
zelpa_add_fuzzer(fuzz_settings SOURCES fuzz_settings.cpp LIBS zelpa_keyboard_units)
# The glyph renderer fed arbitrary code points.
zelpa_add_fuzzer(fuzz_render SOURCES fuzz_render.cpp LIBS zelpa_keyboard_units)
