# The files beside the program that tie it to the desktop: the local home page, the toolbar
# button's icons and the PNG of its desktop menu entry (drawn by tools/icongen, see icons/README).
foreach(file info.html icons/ripso.ico icons/ripso2.ico icons/ripso.png)
  get_filename_component(name ${file} NAME)
  configure_file(${file} ${ZELPA_BIN_DIR}/${name} COPYONLY)
endforeach()
