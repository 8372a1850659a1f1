# The menu with many materials: discovery and the titles of the material choice.
zelpa_add_bench(bench_kyozai SOURCES bench_kyozai.cpp LIBS zelpa_trainer_units)
if(ZELPA_GUI)
  # One quiz step on a large material: judge, record, next pending word, its line drawn.
  zelpa_add_bench(bench_quiz GUI SOURCES bench_quiz.cpp LIBS zelpa_trainer_forms)
  # Opening the results window of a material with 1,000 runs logged in each direction.
  zelpa_add_bench(bench_results GUI SOURCES bench_results.cpp LIBS zelpa_trainer_forms)
endif()
