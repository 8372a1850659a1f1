# The trainer's readers of material texts and typed Korean: the tolerant judge and the letter
# and jamo differences of a Korean answer.
zelpa_add_fuzzer(fuzz_judge SOURCES fuzz_judge.cpp LIBS zelpa_trainer_units)
