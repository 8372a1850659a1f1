# Vocabulary data: history, material, lesson codes, TSV form.
zelpa_add_test(test_rireki SOURCES test_rireki.cpp LIBS zelpa_vocabulary)
zelpa_add_test(test_tango SOURCES test_tango.cpp LIBS zelpa_vocabulary)
zelpa_add_test(test_lesson SOURCES test_lesson.cpp LIBS zelpa_vocabulary)
zelpa_add_test(test_text_lines SOURCES test_text_lines.cpp LIBS zelpa_vocabulary)
zelpa_add_test(test_utf8 SOURCES test_utf8.cpp LIBS zelpa_vocabulary)
zelpa_add_test(test_words_tsv SOURCES test_words_tsv.cpp LIBS zelpa_vocabulary)
zelpa_add_test(test_word_list_import SOURCES test_word_list_import.cpp LIBS zelpa_vocabulary)
