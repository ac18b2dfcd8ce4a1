# Writes IN as a C++ string constant named SYMBOL into OUT.
file(READ ${IN} text)
set(delim "EMBEDDED_TEXT")
file(WRITE ${OUT} "extern const char ${SYMBOL}[];\nconst char ${SYMBOL}[] = R\"${delim}(${text})${delim}\";\n")
