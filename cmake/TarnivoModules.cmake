# The libraries that the programs open on first use (the speech devices, the desktop's keyring):
# how each is built and installed, and where its loader finds it (src/platform/module_file.h).

# tarnivo_add_module(<module> <entry-source> <code> <loader> <variable>): a library opened on
# first use. It is built in lib/ of the build tree and installed in lib/tarnivo (on Windows
# beside the programs, where Windows looks for a program's DLLs), holds <code> and exports only
# its entry point. <loader>, the library that opens it, is built after it and is told where it
# is as <variable>_BUILT and, relative to the program's folder, <variable>_INSTALLED. The
# modules are listed in the global property TARNIVO_MODULES for the Windows installer.
function(tarnivo_add_module module source code loader variable)
    add_library(${module} MODULE ${source})
    set_target_properties(${module} PROPERTIES
        PREFIX lib
        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    target_link_libraries(${module} PRIVATE ${code} Tarnivo::platform tarnivo_warnings)
    if(NOT MSVC AND NOT APPLE)
        # The copies of the static libraries stay private.
        target_link_options(${module} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
    endif()
    if(WIN32)
        set(folder bin)
        set(from_program "")
    else()
        set(folder lib/tarnivo)
        set(from_program "../lib/tarnivo/")
    endif()
    install(TARGETS ${module} LIBRARY DESTINATION ${folder})
    set_property(GLOBAL APPEND PROPERTY TARNIVO_MODULES ${module})
    add_dependencies(${loader} ${module})
    target_compile_definitions(${loader} PRIVATE
        ${variable}_BUILT="$<TARGET_FILE:${module}>"
        ${variable}_INSTALLED="${from_program}$<TARGET_FILE_NAME:${module}>")
endfunction()
