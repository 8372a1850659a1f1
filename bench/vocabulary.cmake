# Vocabulary data: material load and save (and keeping a quiz's answer), look-up, lesson codes,
# shuffle.
zelpa_add_bench(bench_learning SOURCES bench_learning.cpp LIBS zelpa_trainer_units)
