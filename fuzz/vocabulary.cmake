# Readers of outside bytes in the vocabulary data: material files, history blocks, lesson codes,
# the TSV form of words and word lists of other programs.
zelpa_add_fuzzer(fuzz_material SOURCES fuzz_material.cpp LIBS zelpa_vocabulary)
zelpa_add_fuzzer(fuzz_history SOURCES fuzz_history.cpp LIBS zelpa_vocabulary)
zelpa_add_fuzzer(fuzz_lesson SOURCES fuzz_lesson.cpp LIBS zelpa_vocabulary)
zelpa_add_fuzzer(fuzz_words_tsv SOURCES fuzz_words_tsv.cpp LIBS zelpa_vocabulary)
zelpa_add_fuzzer(fuzz_word_list SOURCES fuzz_word_list.cpp LIBS zelpa_vocabulary)
zelpa_add_fuzzer(fuzz_kvtml SOURCES fuzz_kvtml.cpp LIBS zelpa_vocabulary)
zelpa_add_fuzzer(fuzz_delimited_text SOURCES fuzz_delimited_text.cpp LIBS zelpa_vocabulary)
# The lesson title → file name rule.
zelpa_add_fuzzer(fuzz_lesson_file_name SOURCES fuzz_lesson_file_name.cpp LIBS zelpa_vocabulary)
