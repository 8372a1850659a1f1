# The Debian package: `cpack -G DEB` in a Release build folder makes zelpa_<version>_amd64.deb.
# Its files are the install component "system", laid out as Debian lays out programs: the
# executables in /usr/bin, the shipped read-only files (pair table, help, home page, toolbar icons,
# sample materials) in /usr/share/zelpa, launchers, AppStream metainfo, icons and the material's
# MIME type where the desktop finds them. The component is left out of a plain `cmake --install`,
# which still lays out one program folder for one user.
include(GNUInstallDirs)
set(zelpa_share ${CMAKE_INSTALL_DATADIR})

install(TARGETS sorvel jamkey ktgtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT system EXCLUDE_FROM_ALL)
install(FILES ${ZELPA_BIN_DIR}/euc2uni.dll ${ZELPA_BIN_DIR}/sorvel.hlp ${ZELPA_BIN_DIR}/info.html
              ${ZELPA_BIN_DIR}/ripso.ico ${ZELPA_BIN_DIR}/ripso2.ico ${ZELPA_BIN_DIR}/ripso.png
        DESTINATION ${zelpa_share}/zelpa COMPONENT system EXCLUDE_FROM_ALL)
install(DIRECTORY ${ZELPA_BIN_DIR}/materials DESTINATION ${zelpa_share}/zelpa
        COMPONENT system EXCLUDE_FROM_ALL FILES_MATCHING PATTERN "*.ktg")
install(FILES data/desktop/org.zelpa.sorvel.desktop data/desktop/org.zelpa.jamkey.desktop
        DESTINATION ${zelpa_share}/applications COMPONENT system EXCLUDE_FROM_ALL)
foreach(program sorvel jamkey)
  configure_file(data/desktop/org.zelpa.${program}.metainfo.xml
                 ${CMAKE_BINARY_DIR}/desktop/org.zelpa.${program}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/desktop/org.zelpa.${program}.metainfo.xml
          DESTINATION ${zelpa_share}/metainfo COMPONENT system EXCLUDE_FROM_ALL)
endforeach()
install(FILES data/desktop/org.zelpa.material.xml
        DESTINATION ${zelpa_share}/mime/packages COMPONENT system EXCLUDE_FROM_ALL)
install(DIRECTORY data/icons/hicolor DESTINATION ${zelpa_share}/icons
        COMPONENT system EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME zelpa)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zelpa maintainers <zelpa@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hangul keyboard and Korean vocabulary trainer for Japanese learners")
set(CPACK_PACKAGE_DESCRIPTION "jamkey, an on-screen Hangul keyboard that passes Korean text on \
through the clipboard; sorvel, a vocabulary trainer with study runs and quizzes both ways; \
ktgtool, their command-line companion for teaching materials.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL system)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds the Japanese translations of its own dialogs in this package; a Japanese face is needed
# for the menus and messages.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-ipafont-gothic | fonts-noto-cjk")
include(CPack)
