# Compile and link flags for a distribution's package build: those dpkg-buildflags gives
# (which a packager steers with DEB_BUILD_OPTIONS and DEB_BUILD_MAINT_OPTIONS), all hardening
# on, as a package's debian/rules asks with hardening=+all. Where dpkg-buildflags is missing,
# the same set by hand. Stack clash and control flow protection are added where this
# dpkg-buildflags does not give them yet (Debian 12; Debian 13 does).
include(CheckCXXCompilerFlag)

find_program(PELORIX_DPKG_BUILDFLAGS dpkg-buildflags)
if(PELORIX_DPKG_BUILDFLAGS)
    if(NOT DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
        set(maint_options DEB_BUILD_MAINT_OPTIONS=hardening=+all)
    endif()
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        # Run from the source folder: its -ffile-prefix-map then maps the checkout's path
        # away, so that where the checkout lies does not change the binary.
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env ${maint_options} ${PELORIX_DPKG_BUILDFLAGS} --get ${kind}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(deb_${kind} UNIX_COMMAND "${flags}")
    endforeach()
else()
    set(deb_CPPFLAGS -D_FORTIFY_SOURCE=2)
    set(deb_CXXFLAGS -g -O2 -ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -fstack-protector-strong
        -Wformat -Werror=format-security)
    set(deb_LDFLAGS -Wl,-z,relro -Wl,-z,now)
endif()

foreach(flag -fstack-clash-protection -fcf-protection)
    if(NOT flag IN_LIST deb_CXXFLAGS)
        string(MAKE_C_IDENTIFIER "PELORIX_HAS${flag}" supported)
        check_cxx_compiler_flag(${flag} ${supported})
        if(${supported})
            list(APPEND deb_CXXFLAGS ${flag})
        endif()
    endif()
endforeach()

message(STATUS "Package build flags: ${deb_CPPFLAGS} ${deb_CXXFLAGS}; linker: ${deb_LDFLAGS}")
add_compile_options(${deb_CPPFLAGS} ${deb_CXXFLAGS})
add_link_options(${deb_LDFLAGS})
