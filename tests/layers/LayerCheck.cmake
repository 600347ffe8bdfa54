# Runs one layer check (see CMakeLists.txt): builds its target and judges the compiler's output.
#   cmake -DBUILD_DIR=<build tree> -DTARGET=<target> -DHEADER=<header> -DALLOWED=<ON|OFF> -P ...
# An allowed include must build. A forbidden one must fail for exactly one reason: the compiler
# cannot find the header. Any other failure (a typo in the check, a broken header below, a build
# tree that does not configure) proves nothing about the layers and fails the check.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(ALLOWED)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${HEADER} should build for this layer, but:\n${output}")
    endif()
    return()
endif()
if(status EQUAL 0)
    message(FATAL_ERROR "${HEADER} built for a layer that must not see it")
endif()
string(REPLACE "." "\\." pattern "${HEADER}")
# GCC's words, then clang's (the test runs with LC_ALL=C, so they are not translated).
if(NOT output MATCHES "fatal error: ${pattern}: No such file or directory" AND
   NOT output MATCHES "fatal error: '${pattern}' file not found")
    message(FATAL_ERROR "the build failed, but not for want of ${HEADER}:\n${output}")
endif()
message(STATUS "${HEADER} is out of reach, as it should be")
