# Debian's build flags, as its own packages are built: dpkg-buildflags with every hardening
# feature (format checks, fortified functions, stack protector, read-only relocations, immediate
# binding; position-independent executables are the compiler's default). Used for the build
# that is packed, so the package meets Debian's hardening checks.
find_program(HB_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

function(hb_debian_flags variable out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${HB_DPKG_BUILDFLAGS} --get ${variable}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        OUTPUT_VARIABLE flags
        OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

# CMake reads no CPPFLAGS: the preprocessor's flags go with the compiler's.
hb_debian_flags(CPPFLAGS hb_cpp_flags)
hb_debian_flags(CXXFLAGS hb_cxx_flags)
# Debugging data is left to the build type: the package's programs are stripped, and at -O2 it
# takes a third of the compile time. Debian's -O2 comes after the build type's level and decides.
list(REMOVE_ITEM hb_cxx_flags -g)
hb_debian_flags(LDFLAGS hb_ld_flags)
add_compile_options(${hb_cpp_flags} ${hb_cxx_flags})
add_link_options(${hb_ld_flags})
message(STATUS "Debian build flags: ${hb_cpp_flags} ${hb_cxx_flags}; linking: ${hb_ld_flags}")
