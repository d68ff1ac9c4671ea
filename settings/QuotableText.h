#pragma once
// Texts written back into the settings file between single quotes. The
// reader acts on markers anywhere in a line, quotes or not: "<>" opens an
// array, "[1]" picks an element, "[EndBlock]" or a section header moves the
// reading, "[End]" stops it, "//" and "/*" cut the line. A saved text holding
// one would make the next start misread the rest of the file, and the board
// address with it.

#include <string>
#include <string_view>

// text unchanged when it holds no marker. Otherwise each marker loses what
// makes it one, until none is left: the brackets of "<>", "[End]",
// "[EndBlock]", "[Network]", "[MinMax]" and of an element index "[n]"; the
// second character of "//", "/*" and "*/". Letter case does not matter.
std::string QuotableText(std::string_view text);
