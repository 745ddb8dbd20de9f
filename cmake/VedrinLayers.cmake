# The layer check of the build. vedrin_add_layer_check() writes every library's link list at configure
# time and registers the test BuildLayers.LibrariesLinkOnlyDownwards (label `build`), which reads the
# lists back and fails on a link that breaks the layers:
# - a library links a library of a later folder of the build order (VEDRIN_FOLDERS);
# - a library outside the window folders (VEDRIN_UI_FOLDERS) links one inside them, unless the pair
#   is one of VEDRIN_UI_LINKS_ALLOWED ("library:linked");
# - a library outside platform/qt links the Qt peer (only executables and GUI tests do).
# Libraries of tests/ folders are not checked; links to targets from outside the project are ignored.

function(_vedrin_collect_targets dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        _vedrin_collect_targets(${sub} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(vedrin_add_layer_check)
    _vedrin_collect_targets(${PROJECT_SOURCE_DIR} targets)
    # Fields are separated by '|' and lists inside a field by ',' so that the file reads back line by line.
    string(REPLACE ";" "," order "${VEDRIN_FOLDERS}")
    string(REPLACE ";" "," ui "${VEDRIN_UI_FOLDERS}")
    string(REPLACE ";" "," allowed "${VEDRIN_UI_LINKS_ALLOWED}")
    set(text "ORDER|${order}\nUI|${ui}\nALLOWED|${allowed}\n")
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "_LIBRARY$")
            continue()
        endif()
        get_target_property(dir ${target} SOURCE_DIR)
        file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${dir})
        set(links "")
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${target} LINK_LIBRARIES)
            if(direct)
                list(APPEND links ${direct})
            endif()
        endif()
        get_target_property(usage ${target} INTERFACE_LINK_LIBRARIES)
        if(usage)
            list(APPEND links ${usage})
        endif()
        list(TRANSFORM links REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1")
        list(REMOVE_DUPLICATES links)
        string(REPLACE ";" "," links "${links}")
        string(APPEND text "LIB|${target}|${dir}|${links}\n")
    endforeach()
    file(WRITE ${PROJECT_BINARY_DIR}/link-lists.txt "${text}")
    add_test(NAME BuildLayers.LibrariesLinkOnlyDownwards
        COMMAND ${CMAKE_COMMAND} -DLINK_LISTS=${PROJECT_BINARY_DIR}/link-lists.txt
                -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake)
    set_tests_properties(BuildLayers.LibrariesLinkOnlyDownwards PROPERTIES LABELS build)
endfunction()
