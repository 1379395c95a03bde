# nlohmann/json is header-only. The Windows cross build restricts its include
# search to the MinGW root, and /usr/include must stay off its include path
# (the host's C library headers would shadow MinGW's). So the header is found
# on the build host (NO_CMAKE_FIND_ROOT_PATH) and reached through a folder of
# the build tree that holds nothing but a link to its nlohmann folder: both
# builds include that folder and nothing else of the host. The target
# korvelix_json carries it; without the header it is not made, and only
# korvelix is built.
find_path(KORVELIX_NLOHMANN_DIR nlohmann/json.hpp NO_CMAKE_FIND_ROOT_PATH
          DOC "folder that holds nlohmann/json.hpp (Debian: nlohmann-json3-dev)")
if(NOT EXISTS "${KORVELIX_NLOHMANN_DIR}/nlohmann/json.hpp")
  message(NOTICE "korvelix-inspect and korvelix-import are not built: they need nlohmann/json, "
                 "which Debian's nlohmann-json3-dev brings (or KORVELIX_NLOHMANN_DIR names the "
                 "folder that holds nlohmann/json.hpp). korvelix is built.")
  return()
endif()
set(korvelix_json_include "${PROJECT_BINARY_DIR}/json-include")
file(MAKE_DIRECTORY "${korvelix_json_include}")
file(CREATE_LINK "${KORVELIX_NLOHMANN_DIR}/nlohmann" "${korvelix_json_include}/nlohmann"
     SYMBOLIC COPY_ON_ERROR)
add_library(korvelix_json INTERFACE)
target_include_directories(korvelix_json SYSTEM INTERFACE "${korvelix_json_include}")
