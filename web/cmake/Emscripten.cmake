# Settings of the Emscripten toolchain build folder (included by the top CMakeLists.txt).

# The core reports unexpected errors by catching them; WebAssembly's own exceptions keep that
# cheap.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# nlohmann/json is header-only: the system's copy serves, through a folder that holds nothing
# else, so no other host header can take the place of Emscripten's own.
find_path(hb_nlohmann_parent nlohmann/json.hpp PATHS /usr/include /usr/local/include
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(HB_WEB_JSON_INCLUDE ${CMAKE_BINARY_DIR}/web-json-include)
file(MAKE_DIRECTORY ${HB_WEB_JSON_INCLUDE})
file(CREATE_LINK ${hb_nlohmann_parent}/nlohmann ${HB_WEB_JSON_INCLUDE}/nlohmann SYMBOLIC)
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/nlohmann_json CACHE PATH "" FORCE)
