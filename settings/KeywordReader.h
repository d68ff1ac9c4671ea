#pragma once
// Reader of line-oriented keyword files: sections, "key = value" lines,
// arrays, named constants and comments. The caller defines constants and
// binds key names to its own variables, then hands over an open file and the
// name of one section; the reader assigns every bound variable whose key it
// meets there. Constants and bindings stay in force across parses until the
// next Reset.

#include <cstdint>
#include <cstdio>
#include <string_view>

enum KeywordType : uint8_t {
    KEYWORD_TEXT = 1,
    KEYWORD_FLOAT = 2,
    KEYWORD_LONG = 4,
    KEYWORD_DWORD = 6,
};

class CKeywordReader {
public:
    static constexpr int MAX_CONSTANTS = 200;
    static constexpr int MAX_BINDINGS = 500;
    static constexpr int TEXT_ELEMENT_SIZE = 100; // one element of a text binding
    static constexpr int LINE_READ_LENGTH = 299;  // longer lines go on as further lines
    static constexpr int LINE_KEEP_LENGTH = 119;  // what TrimRight keeps of a line

    // Empties both tables.
    void Reset();

    // A constant whose bracketed name "<NAME>" is replaced by valueText in the
    // lines of a section. Ignored when either text is missing or the table is
    // full.
    void DefineConstant(const char* name, const char* valueText);

    // Binds a key to a variable of elementCount elements (a text element is a
    // 100-byte field). Elements outside the variable are never written, and a
    // value without a readable number leaves its element as it was. Integers
    // store the low 32 bits of the number written, reals beyond the float range
    // infinity. Ignored when the table is full.
    void BindText(const char* name, char* target, int elementCount = 1);
    void BindFloat(const char* name, float* target, int elementCount = 1);
    void BindLong(const char* name, int32_t* target, int elementCount = 1);
    void BindDword(const char* name, uint32_t* target, int elementCount = 1);

    // Reads the file from its current position and assigns the bound
    // variables met inside the section. Always closes the file.
    void ParseSection(FILE* file, const char* sectionName);

    // Cuts the text at 119 characters (the buffer holds at least 120 bytes) and
    // removes trailing line ends, tabs, spaces and bells.
    static void TrimRight(char* text);

private:
    static constexpr int CONSTANT_FIELD_SIZE = 80;
    static constexpr int CONSTANT_VALUE_LENGTH = 78;
    static constexpr int BINDING_NAME_SIZE = 200;
    static constexpr int QUOTED_TEXT_LENGTH = 79;

    struct ConstantEntry {
        char name[CONSTANT_FIELD_SIZE]; // "<NAME>", upper case
        char value[CONSTANT_FIELD_SIZE];
        bool substitution; // else a text constant: its value is the line's quoted text
    };

    struct BindingEntry {
        KeywordType type;
        char name[BINDING_NAME_SIZE]; // upper case
        void* target;
        uint16_t elementWidth;
        int elementCount;
    };

    class SectionParse; // the state of one ParseSection call

    // name without its brackets, upper case; both texts are cut to their fields.
    void AppendConstant(std::string_view name, std::string_view value, bool substitution);
    void AppendBinding(const char* name, KeywordType type, void* target, int elementWidth,
                       int elementCount);

    ConstantEntry m_constants[MAX_CONSTANTS];
    int16_t m_constantCount = 0;
    BindingEntry m_bindings[MAX_BINDINGS];
    int16_t m_bindingCount = 0;
};
