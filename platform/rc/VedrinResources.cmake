# vedrin_add_resources(<target> <script.rc>... [SYMBOL <c-name>] [INCLUDE_DIRS <dir>...])
# Compiles the scripts with vedrin_rc at build time into one module's tables and adds the generated
# source to <target>. The tables are returned by the C function <c-name> (default vedrin_rc_tables, the
# name a language library exports). Id headers are found beside each script, then in the source root
# and the INCLUDE_DIRS; a change to any script, header or image file named rebuilds the module.
function(vedrin_add_resources target)
    cmake_parse_arguments(ARG "" "SYMBOL" "INCLUDE_DIRS" ${ARGN})
    if(NOT ARG_SYMBOL)
        set(ARG_SYMBOL vedrin_rc_tables)
    endif()
    set(scripts)
    foreach(script IN LISTS ARG_UNPARSED_ARGUMENTS)
        get_filename_component(script ${script} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        list(APPEND scripts ${script})
    endforeach()
    # Every module knows the suite's version; a program's VERSIONINFO is written from these names.
    set(includes -I ${PROJECT_SOURCE_DIR}
        -D VEDRIN_VERSION_MAJOR=${PROJECT_VERSION_MAJOR} -D VEDRIN_VERSION_MINOR=${PROJECT_VERSION_MINOR}
        -D VEDRIN_VERSION_PATCH=${PROJECT_VERSION_PATCH})
    foreach(dir IN LISTS ARG_INCLUDE_DIRS)
        get_filename_component(dir ${dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        list(APPEND includes -I ${dir})
    endforeach()
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
    add_custom_command(
        OUTPUT ${output}
        COMMAND vedrin_rc -o ${output} -d ${output}.d --symbol ${ARG_SYMBOL} ${includes} ${scripts}
        DEPENDS vedrin_rc ${scripts}
        DEPFILE ${output}.d
        COMMENT "Compiling resources of ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE ${output})
endfunction()
