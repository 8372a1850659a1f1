# Vocabulary data: material load and save, look-up, lesson codes, shuffle.
zelpa_add_bench(bench_learning SOURCES bench_learning.cpp LIBS zelpa_learning_units)
# The menu with many materials: discovery and the titles of the material choice.
zelpa_add_bench(bench_kyozai SOURCES bench_kyozai.cpp LIBS zelpa_learning_units)
if(ZELPA_GUI)
  # One quiz step on a large material: judge, record, next pending word, its line drawn.
  zelpa_add_bench(bench_quiz GUI SOURCES bench_quiz.cpp LIBS zelpa_learning_forms)
endif()
