# The system services: safe saves and whole-file reads, code page 932.
zelpa_add_test(test_safe_file SOURCES test_safe_file.cpp LIBS zelpa_system)
# Failed file operations: the true cause, said in Japanese.
zelpa_add_test(test_file_error SOURCES test_file_error.cpp LIBS zelpa_system)
zelpa_add_test(test_cp932 SOURCES test_cp932.cpp LIBS zelpa_system)
# The messages a later start sends the first one, and their reading.
zelpa_add_test(test_instance_messages SOURCES test_instance_messages.cpp LIBS zelpa_system)
# The JPEG decoder (Qt-free) and the menu picture it gives the windows as a QImage.
zelpa_add_test(test_jpeg SOURCES test_jpeg.cpp LIBS zelpa_jpeg)
if(ZELPA_GUI)
  zelpa_add_test(test_jpeg_picture GUI SOURCES test_jpeg_picture.cpp LIBS zelpa_platform)
  # The registry's stand-in and the desktop entries of toolbar buttons, in a temporary folder.
  zelpa_add_test(test_registry GUI SOURCES test_registry.cpp LIBS zelpa_platform)
  # The help window over the help file.
  zelpa_add_test(test_help GUI SOURCES test_help.cpp LIBS zelpa_platform)
  # One instance per program and program folder, through a lock and a local socket.
  zelpa_add_test(test_single_instance GUI SOURCES test_single_instance.cpp LIBS zelpa_platform)
  # Window helpers: work put off until a window was first painted.
  zelpa_add_test(test_form GUI SOURCES test_form.cpp LIBS zelpa_platform)
  # Message boxes and the standard error box.
  zelpa_add_test(test_message_box GUI SOURCES test_message_box.cpp LIBS zelpa_platform)
endif()
