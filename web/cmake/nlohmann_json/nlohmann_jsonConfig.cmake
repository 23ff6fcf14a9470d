# nlohmann/json for the Emscripten build: the header folder Emscripten.cmake prepared.
if(NOT TARGET nlohmann_json::nlohmann_json)
    add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
    set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES ${HB_WEB_JSON_INCLUDE})
endif()
set(nlohmann_json_VERSION 3)
