# The menu with many materials: discovery and the titles of the material choice.
zelpa_add_bench(bench_kyozai SOURCES bench_kyozai.cpp LIBS zelpa_learning_units)
