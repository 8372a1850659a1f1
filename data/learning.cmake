# The trainer's help file lies beside the program; the menu picture is embedded in it.
configure_file(sorvel.hlp ${ZELPA_BIN_DIR}/sorvel.hlp COPYONLY)
