# The program's folders are layers: platform, core, input, then summary and lineage, then
# recombination and convert, then each folder's ui/, then the workbench and the batch tool on top.
# A layer may include what lies below it and nothing else.
#
# Every folder under app/ includes headers as "<folder>/<Header>.h". So that a layer cannot reach
# a header it has no right to, no target sees app/ as a whole: each layer publishes only its own
# folder's headers, as links in a folder of its own in the build tree, and a layer sees a header
# only when it links the layer that publishes it. A ui/ folder is a layer of its own, so the logic
# beside it cannot include a dialog either.

# tavrin_layer(<target> FOLDER <folder under app/> SOURCES <files...>
#              [USES <our layers it includes>] [LIBS <outside libraries>])
# USES are linked PRIVATE: a layer's users name every layer they include themselves, so nothing
# arrives by way of another layer. LIBS (Qt, CLI11, dl) are linked PUBLIC where their headers are
# part of the layer's own.
function(tavrin_layer target)
    cmake_parse_arguments(ARG "" "FOLDER" "SOURCES;USES;LIBS;PRIVATE_LIBS" ${ARGN})
    if(NOT ARG_FOLDER)
        message(FATAL_ERROR "tavrin_layer(${target}): FOLDER is required")
    endif()
    if(NOT ARG_SOURCES)
        # A layer still being started has no code yet; it is a library all the same.
        set(ARG_SOURCES ${CMAKE_BINARY_DIR}/layers/empty-layer.cpp)
        if(NOT EXISTS ${ARG_SOURCES})
            file(WRITE ${ARG_SOURCES} "// A layer without code of its own yet.\n")
        endif()
    endif()
    add_library(${target} STATIC ${ARG_SOURCES})

    set(published ${CMAKE_BINARY_DIR}/layers/${target})
    set(folder ${PROJECT_SOURCE_DIR}/app/${ARG_FOLDER})
    file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
    file(REMOVE_RECURSE ${published})
    file(MAKE_DIRECTORY ${published}/${ARG_FOLDER})
    foreach(header IN LISTS headers)
        get_filename_component(name ${header} NAME)
        file(CREATE_LINK ${header} ${published}/${ARG_FOLDER}/${name} SYMBOLIC)
    endforeach()

    target_include_directories(${target} PUBLIC ${published})
    target_link_libraries(${target} PUBLIC tavrin_options ${ARG_LIBS} PRIVATE ${ARG_USES}
                                                                              ${ARG_PRIVATE_LIBS})
    # What the layer's own code compiles against, for the checks that an upward include fails.
    set_target_properties(${target} PROPERTIES TAVRIN_SEES "${target};${ARG_USES}")
endfunction()

# tavrin_layer_folder(<folder under app/>): a layer's folder must carry its CMakeLists.txt; a
# missing one is a mistake to report, not a smaller program.
function(tavrin_layer_folder folder)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
        message(FATAL_ERROR "app/${folder} has no CMakeLists.txt: every layer of the program "
                            "must be built")
    endif()
    add_subdirectory(${folder})
endfunction()
