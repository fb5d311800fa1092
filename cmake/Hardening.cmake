# Debian's hardening flags from dpkg-buildflags (fortified functions, the stack protector, full
# RELRO with immediate binding) for every build that optimises, so the package is built with them.
# Only the hardening part is taken: the build type keeps its own optimisation and debug flags, and
# the source folder its own name in the debug information.
# SPDX-License-Identifier: MIT
option(PXCLOCK_HARDENING "Build with the distribution's hardening flags from dpkg-buildflags" ON)
find_program(PXCLOCK_DPKG_BUILDFLAGS dpkg-buildflags)
if(PXCLOCK_HARDENING AND PXCLOCK_DPKG_BUILDFLAGS AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${PXCLOCK_DPKG_BUILDFLAGS} --get ${kind}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        list(FILTER flags EXCLUDE REGEX "^-(g|O.*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
        if(kind STREQUAL "LDFLAGS")
            add_link_options(${flags})
        else()
            add_compile_options(${flags})
        endif()
    endforeach()
endif()
