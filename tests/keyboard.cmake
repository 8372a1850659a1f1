# The keyboard: composer, pair table, settings file, text forms, glyph data and renderer, window.
zelpa_add_test(test_keybord SOURCES test_keybord.cpp LIBS zelpa_keyboard_units)
zelpa_add_test(test_uni2euc SOURCES test_uni2euc.cpp LIBS zelpa_keyboard_units)
zelpa_add_test(test_cmsaver SOURCES test_cmsaver.cpp LIBS zelpa_keyboard_units)
zelpa_add_test(test_textforms SOURCES test_textforms.cpp LIBS zelpa_keyboard_units)
zelpa_add_test(test_glyphrenderer SOURCES test_glyphrenderer.cpp LIBS zelpa_keyboard_units)
# Both read the pair table that the build generates into the program folder.
foreach(test test_uni2euc test_textforms)
  add_dependencies(${test} euc2uni_table)
endforeach()

if(ZELPA_GUI)
  # The committed glyph sheets and jamo pictures, read from the source tree.
  zelpa_add_test(test_glyphdata SOURCES test_glyphdata.cpp LIBS zelpa_keyboard_units Qt6::Gui)
  target_compile_definitions(test_glyphdata PRIVATE ZELPA_DATA_DIR="${CMAKE_SOURCE_DIR}/data")

  zelpa_add_test(test_fkeybord GUI SOURCES test_fkeybord.cpp LIBS zelpa_keyboard_forms)
  zelpa_add_test(test_exchange_window GUI SOURCES test_exchange_window.cpp LIBS zelpa_keyboard_forms)

  # jamkey under its own X server: typing, the clipboard against xclip, its windows, its controls
  # as a screen reader reads them, two of it on one settings file, and all of it under a window
  # manager.
  foreach(check jamkey_types_hangul_under_x:jamkey_typing jamkey_clipboard_with_xclip:jamkey_clipboard
                jamkey_windows_under_x:jamkey_windows jamkey_read_through_atspi:jamkey_accessibility
                jamkey_two_at_once_keep_both_settings:jamkey_two_at_once
                jamkey_under_a_window_manager:jamkey_window_manager)
    string(REPLACE ":" ";" pair ${check})
    list(GET pair 0 name)
    list(GET pair 1 script)
    add_test(NAME ${name} COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/${script}.sh $<TARGET_FILE:jamkey>)
    if(NOT script STREQUAL jamkey_window_manager)
      # The same check once more under a window manager.
      add_test(NAME ${name}_under_openbox
               COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/${script}.sh $<TARGET_FILE:jamkey>)
      set_tests_properties(${name}_under_openbox PROPERTIES ENVIRONMENT ZELPA_E2E_WINDOW_MANAGER=1)
    endif()
  endforeach()

  # sorvel's Japanese-to-Korean quiz with the keyboard under a window manager.
  add_test(NAME sorvel_quiz_under_a_window_manager
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/sorvel_window_manager.sh $<TARGET_FILE:sorvel>
                   $<TARGET_FILE:ktgtool>)
endif()

if(ZELPA_GUI)
  # The keyboard's ties to the desktop: toolbar button, uninstall preparation, home page, jamkey's
  # start-up, and the files beside the program they name.
  zelpa_add_test(test_desktop_ties GUI SOURCES test_desktop_ties.cpp LIBS zelpa_keyboard_forms)
  add_dependencies(test_desktop_ties euc2uni_table)

  # The home page beside the program, drawn by headless Chromium; the screenshot stays in the
  # build's tests folder to be looked at.
  add_test(NAME info_html_renders_in_chromium
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/info_html.sh ${ZELPA_BIN_DIR}/info.html
                   ${CMAKE_BINARY_DIR}/tests/info_html.png)
  # `cmake --install` lays out the whole program folder.
  add_test(NAME install_lays_out_the_program_folder
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/install_folder.sh ${CMAKE_COMMAND}
                   ${CMAKE_BINARY_DIR} ${ZELPA_BIN_DIR})
endif()
