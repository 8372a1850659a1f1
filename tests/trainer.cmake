# The trainer: material discovery, judging and the runs behind the menu's buttons.
zelpa_add_test(test_kyozai SOURCES test_kyozai.cpp LIBS zelpa_trainer_units)
zelpa_add_test(test_judge SOURCES test_judge.cpp LIBS zelpa_trainer_units)
zelpa_add_test(test_korean_diff SOURCES test_korean_diff.cpp LIBS zelpa_trainer_units)
zelpa_add_test(test_results SOURCES test_results.cpp LIBS zelpa_trainer_units)
zelpa_add_test(test_runs SOURCES test_runs.cpp LIBS zelpa_trainer_units)

if(ZELPA_GUI)
  zelpa_add_test(test_ftanmenu GUI SOURCES test_ftanmenu.cpp LIBS zelpa_trainer_forms)
  zelpa_add_test(test_flearn GUI SOURCES test_flearn.cpp LIBS zelpa_trainer_forms)
  zelpa_add_test(test_dialogs GUI SOURCES test_dialogs.cpp LIBS zelpa_trainer_forms)
  zelpa_add_test(test_import_words GUI SOURCES test_import_words.cpp LIBS zelpa_trainer_forms)
  zelpa_add_test(test_feedback_windows GUI SOURCES test_feedback_windows.cpp LIBS zelpa_trainer_forms)

  # sorvel under its own X server: the menu and material choice, a Japanese-to-Korean quiz across
  # a restart, a lesson code pasted from the clipboard, the windows working together in daily use
  # (typing in the study window, the explanation above the keyboard, the keyboard after a copy),
  # a spreadsheet word list brought in through the material choice and quizzed, a quiz killed
  # after three answers, one sorvel per program folder, and a material changed by ktgtool while
  # quizzed.
  # Each check runs twice: in a bare X server and under a window manager.
  foreach(check menu quiz lesson daily import kill single feedback reload)
    add_test(NAME sorvel_${check}_under_x
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/sorvel_${check}.sh $<TARGET_FILE:sorvel>
                     $<TARGET_FILE:ktgtool>)
    add_test(NAME sorvel_${check}_under_openbox
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/sorvel_${check}.sh $<TARGET_FILE:sorvel>
                     $<TARGET_FILE:ktgtool>)
    set_tests_properties(sorvel_${check}_under_openbox PROPERTIES ENVIRONMENT ZELPA_E2E_WINDOW_MANAGER=1)
  endforeach()
endif()
