# The program's start loads no HTTP library: libcurl and the twenty libraries
# it brings are opened when the first request needs them. Fails when a
# program names libcurl among the libraries it needs at start.
# Usage: cmake -DPROGRAM=<file> -P loads_no_http_library_at_start.cmake
execute_process(COMMAND objdump -p ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
if(failed OR NOT dynamic MATCHES "NEEDED")
  message(FATAL_ERROR "the libraries ${PROGRAM} needs could not be read")
endif()
if(dynamic MATCHES "NEEDED +(libcurl[^\n]*)")
  message(FATAL_ERROR "${PROGRAM} needs ${CMAKE_MATCH_1} at start")
endif()
