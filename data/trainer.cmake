# The trainer's help file lies beside the program; the menu picture is embedded in it.
configure_file(sorvel.hlp ${ZELPA_BIN_DIR}/sorvel.hlp COPYONLY)
qt_add_resources(zelpa_trainer_forms "menupicture"
  PREFIX "/menu"
  BASE ${CMAKE_CURRENT_SOURCE_DIR}
  FILES menu.jpg
)
