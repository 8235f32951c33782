# Runs at the end of `cmake --install`: writes <prefix>/Uninstall.log and the menu entries.
# Expects PLUVEX_NEW_DIRS (folders the installation made, relative) and PLUVEX_VERSION.
set(_prefix "${CMAKE_INSTALL_PREFIX}")
set(_root "$ENV{DESTDIR}${_prefix}")
if(_prefix MATCHES "[=\n\r\\[;]")
  message(FATAL_ERROR "The installation folder must not contain '=', ';', '[' or line breaks: ${_prefix}")
endif()

# Every file installed, as it will stand on the system.
set(_files "")
foreach(f IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
  if(NOT "$ENV{DESTDIR}" STREQUAL "")
    string(LENGTH "$ENV{DESTDIR}" _n)
    string(SUBSTRING "${f}" ${_n} -1 f)
  endif()
  cmake_path(NORMAL_PATH f)
  list(APPEND _files "${f}")
endforeach()
# Made by PLUVEX on first use beside the executable.
list(APPEND _files "${_prefix}/adb.sqlite" "${_prefix}/idb.sqlite")
list(REMOVE_DUPLICATES _files)

# Deeper folders first, so that each is empty when its turn comes.
set(_dirs "")
foreach(d IN LISTS PLUVEX_NEW_DIRS)
  if(d STREQUAL ".")
    set(p "${_prefix}")
  else()
    set(p "${_prefix}/${d}")
  endif()
  string(REGEX REPLACE "[^/]" "" _slashes "${p}")
  string(LENGTH "${_slashes}" _depth)
  math(EXPR _key "1000 - ${_depth}")
  list(APPEND _dirs "${_key}|${p}")
endforeach()
list(SORT _dirs)

# The menu group lives in the installing user's applications folder; a staged install
# (DESTDIR, packages) has no user, so it gets no menu entries.
set(_group "PLUVEX")
set(_apps "")
if("$ENV{DESTDIR}" STREQUAL "")
  if(NOT "$ENV{XDG_DATA_HOME}" STREQUAL "")
    set(_apps "$ENV{XDG_DATA_HOME}/applications")
  elseif(NOT "$ENV{HOME}" STREQUAL "")
    set(_apps "$ENV{HOME}/.local/share/applications")
  endif()
endif()

function(pluvex_exec_value out path)
  # Quoted for the Exec key, then escaped as a desktop-entry string.
  string(REPLACE "\\" "\\\\" q "${path}")
  string(REPLACE "\"" "\\\"" q "${q}")
  string(REPLACE "`" "\\`" q "${q}")
  string(REPLACE "$" "\\$" q "${q}")
  string(REPLACE "\\" "\\\\" q "\"${q}\"")
  set(${out} "${q}" PARENT_SCOPE)
endfunction()

set(_log "[Info]\nAppName=PLUVEX\nAppVer=${PLUVEX_VERSION}\n\n[Files]\n")
foreach(f IN LISTS _files)
  string(APPEND _log "${f}=0\n")
endforeach()

if(_apps)
  pluvex_exec_value(_exec_main "${_prefix}/pluvex")
  pluvex_exec_value(_exec_uninstall "${_prefix}/Uninstall")
  file(MAKE_DIRECTORY "${_apps}/${_group}")
  file(WRITE "${_apps}/${_group}/pluvex.desktop"
"[Desktop Entry]
Type=Application
Name=PLUVEX
Comment=Calcolatrice multifunzione per fisco, locazioni e immobili
Exec=${_exec_main}
Terminal=false
Categories=Office;Finance;
")
  file(WRITE "${_apps}/${_group}/pluvex-uninstall.desktop"
"[Desktop Entry]
Type=Application
Name=Disinstalla PLUVEX
Exec=${_exec_uninstall}
Terminal=false
Categories=Office;
")
  message(STATUS "Menu entries: ${_apps}/${_group}")
  string(APPEND _log "\n[Groups]\n${_group}=\n\n[${_group}]\npluvex=\npluvex-uninstall=\n")
endif()

# The folder PLUVEX writes at every start, and its keys when nothing else is left in them.
string(APPEND _log "\n[RegistryValues]\npath-1;SOFTWARE\\ORVEL\\PLUVEX=PATH\n")
string(APPEND _log "\n[RegistryKeys]\n1;SOFTWARE\\ORVEL\\PLUVEX=\n1;SOFTWARE\\ORVEL=\n")

string(APPEND _log "\n[Dirs]\n")
foreach(e IN LISTS _dirs)
  string(REGEX REPLACE "^[0-9]+\\|" "" d "${e}")
  string(APPEND _log "${d}=\n")
endforeach()

file(WRITE "${_root}/Uninstall.log" "${_log}")
message(STATUS "Uninstall log: ${_root}/Uninstall.log")
