# The project version as a generated header, <hb/version.h>, in the build folder. A target that
# shows the version links hb_version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${CMAKE_BINARY_DIR}/generated/hb/version.h
               @ONLY)
add_library(hb_version INTERFACE)
target_include_directories(hb_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
