# Writes a completion script from its template, with the unit words the
# build made (WORDS) and the function that completes one (FUNCTION):
#   cmake -DTEMPLATE=... -DWORDS=... -DFUNCTION=... -DOUTPUT=... -P write_script.cmake
file(READ ${WORDS} KALIDOR_UNIT_WORDS)
file(READ ${FUNCTION} KALIDOR_UNIT_WORD_FUNCTION)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
