# Installing the portable tree and packing it for Debian. Included once, at the end of the top
# CMakeLists.txt, when every target exists.
include(${CMAKE_CURRENT_LIST_DIR}/Version.cmake)
