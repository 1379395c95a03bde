# The release: how the programs are linked for users, what `cmake --install`
# puts where, and the archives that `cpack` (the package target) makes:
#   Linux:   korvelix-VERSION-Linux-x86_64.tar.gz   (bin, man1, doc)
#   Windows: korvelix-VERSION-win32.zip              (the EXEs and the user texts)
# each with a SHA-256 checksum file beside it. Included at the end of the top
# CMakeLists.txt, once every program is defined, so that it takes all of them.
set(packaging "${CMAKE_CURRENT_LIST_DIR}")

set(korvelix_programs korvelix)
foreach(program korvelix-inspect korvelix-import)
  if(TARGET ${program})
    list(APPEND korvelix_programs ${program})
  endif()
endforeach()

if(WIN32)
  # The texts of the archive, with Windows' line ends, made at build time from
  # their one source: the user guide is the section "Using it" of README.md.
  set(texts "${PROJECT_BINARY_DIR}/packaging")
  set(text_script "${packaging}/text-file.cmake")
  set(user_texts)
  foreach(pair "README.md=README.txt" "LICENSE=LICENSE.txt" "CHANGELOG.md=CHANGELOG.txt")
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 target)
    set(section "")
    if(source STREQUAL "README.md")
      set(section "Using it")
    endif()
    add_custom_command(
      OUTPUT "${texts}/${target}"
      COMMAND ${CMAKE_COMMAND} "-DIN=${PROJECT_SOURCE_DIR}/${source}" "-DOUT=${texts}/${target}"
              "-DSECTION=${section}" "-DTITLE=KORVELIX ${PROJECT_VERSION}" -P "${text_script}"
      DEPENDS "${PROJECT_SOURCE_DIR}/${source}" "${text_script}"
      COMMENT "${target} for the archive, from ${source}")
    list(APPEND user_texts "${texts}/${target}")
  endforeach()
  # Built with the programs, so that an install never lacks them.
  add_custom_target(korvelix_user_texts ALL DEPENDS ${user_texts})

  # One folder of files for the simulator's folder: the EXEs beside the texts.
  install(TARGETS ${korvelix_programs} RUNTIME DESTINATION .)
  install(FILES ${user_texts} "${packaging}/INSTALL.txt" DESTINATION .)
  if(TARGET korvelix-import)
    install(FILES "${packaging}/stations-template.csv" DESTINATION . RENAME STATIONS-TEMPLATE.CSV)
  endif()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "korvelix-${PROJECT_VERSION}-win32")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  include(GNUInstallDirs)
  # The runtime goes into the programs, the C library's too, so that they run
  # on any Linux whatever its glibc (built against the build machine's glibc,
  # they would need at least that version) and start without loading
  # libstdc++; the parts they do not use are left out. Sanitizer builds keep
  # the shared runtime, which the sanitizers hook into.
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    set(static_default OFF)
  else()
    set(static_default ON)
  endif()
  option(KORVELIX_STATIC_RUNTIME "Link the C and C++ runtime into the programs" ${static_default})
  if(KORVELIX_STATIC_RUNTIME)
    foreach(program IN LISTS korvelix_programs)
      target_link_options(${program} PRIVATE -static -Wl,--gc-sections)
    endforeach()
  endif()

  install(TARGETS ${korvelix_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  foreach(page korvelix korvelix-inspect korvelix-import)
    if(page STREQUAL "korvelix" OR TARGET ${page})
      configure_file("${packaging}/${page}.1.in" "${PROJECT_BINARY_DIR}/packaging/${page}.1" @ONLY)
      install(FILES "${PROJECT_BINARY_DIR}/packaging/${page}.1"
              DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
  endforeach()
  install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/CHANGELOG.md"
                "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION ${CMAKE_INSTALL_DOCDIR})
  if(TARGET korvelix-import)
    install(FILES "${packaging}/stations-template.csv" DESTINATION ${CMAKE_INSTALL_DOCDIR})
  endif()
  set(CPACK_GENERATOR TGZ)
  set(CPACK_PACKAGE_FILE_NAME
      "korvelix-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}")
endif()

set(CPACK_PACKAGE_NAME korvelix)
set(CPACK_PACKAGE_VENDOR "the KORVELIX developers")
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_OUTPUT_FILE_PREFIX "${PROJECT_BINARY_DIR}")
include(CPack)
