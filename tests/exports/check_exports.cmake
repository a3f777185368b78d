# Fails when libpellavo exports anything but the entry points the Android shell and the
# engine's glue look up (EXPECTED, one demangled name a line), or lacks one of them.
execute_process(COMMAND nm -D --defined-only -C ${LIBRARY}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "nm could not read ${LIBRARY}")
endif()
string(REGEX REPLACE "[^\n]* [A-Za-z] ([^\n]*)" "\\1" names "${listing}")
string(REPLACE "\n" ";" names "${names}")
list(FILTER names EXCLUDE REGEX "^$")
list(SORT names)
file(STRINGS ${EXPECTED} expected)
list(SORT expected)
if(NOT names STREQUAL expected)
    string(REPLACE ";" "\n  " got "${names}")
    string(REPLACE ";" "\n  " want "${expected}")
    message(FATAL_ERROR "libpellavo exports\n  ${got}\nbut should export exactly\n  ${want}")
endif()
