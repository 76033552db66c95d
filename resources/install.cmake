# Desktop integration on Linux: the menu entry, the icon and the AppStream metadata, where a
# desktop looks for them under the install prefix.
set(KELMORA_APP_ID org.example.Kelmora)
configure_file(${CMAKE_CURRENT_LIST_DIR}/kelmora.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/${KELMORA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/kelmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/132.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME kelmora.svg)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${KELMORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual pages, section 6 as for every game, with the version filled in.
foreach(page kelmora kelmora-brain)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/man/${page}.6.in ${CMAKE_CURRENT_BINARY_DIR}/${page}.6 @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${page}.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()
file(CREATE_LINK kelmora-brain.6 ${CMAKE_CURRENT_BINARY_DIR}/pbrain-kelmora.6 SYMBOLIC)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pbrain-kelmora.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
