# ctest's mlst_data case: one line in the run's summary when the public MLST schemes are missing,
# so that the real-data tests that skip for want of them (each saying so) are not overlooked.
#   cmake -DFOLDER=<the schemes' folder> -P MlstData.cmake
if(EXISTS "${FOLDER}")
    message(STATUS "MLST data present at ${FOLDER}: the real-data tests run")
else()
    message(STATUS "MLST data missing at ${FOLDER}: the real-data tests that need whole schemes "
                   "skip (those that can use examples/neisseria do)")
endif()
