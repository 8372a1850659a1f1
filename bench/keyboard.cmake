# The composer per key on a two-set key stream, beside libhangul's input context on the same
# stream when pkg-config finds libhangul (a benchmark-only dependency).
zelpa_add_bench(bench_keybord SOURCES bench_keybord.cpp LIBS zelpa_keyboard_units)
find_package(PkgConfig)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(HANGUL IMPORTED_TARGET libhangul)
endif()
if(HANGUL_FOUND)
  target_link_libraries(bench_keybord PRIVATE PkgConfig::HANGUL)
  target_compile_definitions(bench_keybord PRIVATE ZELPA_WITH_LIBHANGUL)
endif()
zelpa_add_bench(bench_exchange SOURCES bench_exchange.cpp LIBS zelpa_keyboard_units)
# Reads the pair table that the build generates into the program folder.
add_dependencies(bench_exchange euc2uni_table)
target_compile_definitions(bench_exchange PRIVATE ZELPA_GENERATED_TABLE="${ZELPA_BIN_DIR}/euc2uni.dll")
if(ZELPA_GUI)
  # The edit cycle of the keyboard window, beside FreeType and QPainter drawing the same line.
  find_package(Freetype)
  zelpa_add_bench(bench_render GUI SOURCES bench_render.cpp LIBS zelpa_keyboard_forms)
  target_compile_definitions(bench_render PRIVATE
    ZELPA_GLYPH_FONT="/usr/share/fonts/truetype/baekmuk/gulim.ttf")
  if(FREETYPE_FOUND)
    target_link_libraries(bench_render PRIVATE Freetype::Freetype)
    target_compile_definitions(bench_render PRIVATE ZELPA_HAVE_FREETYPE=1)
  endif()
endif()
