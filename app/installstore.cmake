# Run by `cmake --install`: puts the shipped password store into the program
# folder only when the folder has no store yet (BAGNOLUX_SHIPPED_STORE is set by
# the install step before this script).
set(program_folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(store "${program_folder}/unins000.dll")
if(EXISTS "${store}" OR IS_SYMLINK "${store}")
  message(STATUS "Kept: ${store}")
else()
  file(INSTALL "${BAGNOLUX_SHIPPED_STORE}" DESTINATION "${program_folder}")
endif()
