# JPEG pictures through libjpeg-turbo's TurboJPEG API. The decoder is Qt-free and built in every
# configuration, the fuzzing one included; its conversion to QImage joins zelpa_platform.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)

add_library(zelpa_jpeg STATIC JpegImage.cpp)
zelpa_folder_headers(zelpa_jpeg platform)
target_link_libraries(zelpa_jpeg PUBLIC PkgConfig::TURBOJPEG)

if(ZELPA_GUI)
  target_sources(zelpa_platform PRIVATE JpegPicture.cpp)
  target_link_libraries(zelpa_platform PUBLIC zelpa_jpeg)
endif()
