# The version lives in the file VERSION alone. Included before project(), this
# reads it into korvelix_version; korvelix_check_banner() then makes sure the
# program's banner shows the same version, since the banner is program text
# that the build does not generate.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../VERSION" korvelix_version LIMIT_COUNT 1)
string(STRIP "${korvelix_version}" korvelix_version)
if(NOT korvelix_version MATCHES "^[0-9]+(\\.[0-9]+)*$")
  message(FATAL_ERROR "VERSION holds \"${korvelix_version}\": it must be numbers with dots, such as 1.0")
endif()

function(korvelix_check_banner main_cpp)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               "${PROJECT_SOURCE_DIR}/VERSION" "${main_cpp}")
  file(STRINGS "${main_cpp}" banner REGEX "Vs\\. [0-9]")
  string(REGEX MATCH "Vs\\. ([0-9]+(\\.[0-9]+)*)" found "${banner}")
  if(NOT found)
    message(FATAL_ERROR "${main_cpp}: no banner line with \"Vs. ${PROJECT_VERSION}\" found")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR
            "The banner in ${main_cpp} says \"Vs. ${CMAKE_MATCH_1}\", but VERSION says "
            "${PROJECT_VERSION}: change the one or the other so that they agree")
  endif()
endfunction()
