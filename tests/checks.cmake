# Rules of the source tree that the compiler does not check.
set(qt_free_sources "")
foreach(target IN ITEMS zelpa_keyboard_units zelpa_vocabulary zelpa_trainer_units zelpa_ktgtool)
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  list(TRANSFORM sources PREPEND ${folder}/)
  list(APPEND qt_free_sources ${sources})
endforeach()
add_test(NAME include_rules
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} "-DQT_FREE=${qt_free_sources}"
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/checks/include_rules.cmake)
