# Linux installation: `cmake --install build --prefix <folder>` makes <folder> the program folder
# (PLUVEX, its runtime files and the uninstaller side by side), adds a menu group for the user who
# installs, and writes the Uninstall.log that the uninstaller reads.
if(NOT UNIX)
  return()
endif()

# Runtime files, as the build copies them beside the executable.
file(GLOB_RECURSE pluvex_install_runtime CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/resources
     ${CMAKE_SOURCE_DIR}/resources/*.fr3 ${CMAKE_SOURCE_DIR}/resources/docs/* ${CMAKE_SOURCE_DIR}/resources/seed/*)
# Folders the installation (or PLUVEX at run time) makes below the program folder.
set(pluvex_install_dirs soggetti f23)
foreach(f ${pluvex_install_runtime})
  get_filename_component(d ${f} DIRECTORY)
  while(d)
    list(APPEND pluvex_install_dirs ${d})
    get_filename_component(d ${d} DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES pluvex_install_dirs)

# Which of those folders were there before: only the ones the installation made are removed.
install(CODE "set(PLUVEX_INSTALL_DIRS \"${pluvex_install_dirs}\")")
install(CODE [[
  set(_root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  set(PLUVEX_NEW_DIRS "")
  foreach(d IN LISTS PLUVEX_INSTALL_DIRS ITEMS ".")
    if(NOT IS_DIRECTORY "${_root}/${d}")
      list(APPEND PLUVEX_NEW_DIRS "${d}")
    endif()
  endforeach()
]])

install(TARGETS pluvex Uninstall RUNTIME DESTINATION .)
install(TARGETS pluvex_webview LIBRARY DESTINATION .)
foreach(f ${pluvex_install_runtime})
  get_filename_component(d ${f} DIRECTORY)
  if(NOT d)
    set(d .)
  endif()
  install(FILES ${CMAKE_SOURCE_DIR}/resources/${f} DESTINATION ${d})
endforeach()

install(CODE "set(PLUVEX_VERSION \"${PROJECT_VERSION}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/WriteUninstallLog.cmake)
