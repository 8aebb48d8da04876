# cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DNAMESPACE=NS -DNAME=Function -DHEADER=path.h -P EmbedFile.cmake
# Writes a C++ source whose function NS::Name() returns the bytes of INPUT, so a file the
# program cannot do without is part of the program itself.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
# Thirty-two bytes a line.
string(REPEAT "[0-9a-f][0-9a-f]" 32 line)
string(REGEX REPLACE "(${line})" "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUTPUT}.tmp"
    "// Generated from ${INPUT} at build time; do not edit.\n"
    "#include \"${HEADER}\"\n\n"
    "namespace ${NAMESPACE} {\n\n"
    "namespace {\n"
    "const unsigned char bytes[${size}] = {\n${bytes}\n};\n"
    "}  // namespace\n\n"
    "std::span<const unsigned char> ${NAME}() {\n"
    "    return {bytes, sizeof bytes};\n"
    "}\n\n"
    "}  // namespace ${NAMESPACE}\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
