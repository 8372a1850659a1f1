# ktgtool: its commands, and the program run on the sample materials.
zelpa_add_test(test_ktgtool SOURCES test_ktgtool.cpp LIBS zelpa_ktgtool)
target_compile_definitions(test_ktgtool PRIVATE KTGTOOL_PATH="$<TARGET_FILE:ktgtool>"
  SAMPLE_SOURCES_DIR="${CMAKE_SOURCE_DIR}/data/materials"
  SAMPLE_MATERIALS_DIR="${ZELPA_BIN_DIR}/materials")
add_dependencies(test_ktgtool ktgtool)
if(TARGET sample_materials)
  add_dependencies(test_ktgtool sample_materials)
endif()
