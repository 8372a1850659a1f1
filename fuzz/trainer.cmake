# The trainer's readers of material texts and typed Korean: the tolerant judge and the letter
# and jamo differences of a Korean answer.
zelpa_add_fuzzer(fuzz_judge SOURCES fuzz_judge.cpp LIBS zelpa_trainer_units)
# Readers of outside bytes in the trainer's units: config.dat and cont.dat.
zelpa_add_fuzzer(fuzz_config SOURCES fuzz_config.cpp LIBS zelpa_trainer_units)
zelpa_add_fuzzer(fuzz_cont SOURCES fuzz_cont.cpp LIBS zelpa_trainer_units)
