/*
 * Reads a keyword file line by line and writes the values found in one section into variables the
 * caller has bound. The reader object holds the tables of constants and bindings; a helper object,
 * created for each parse, holds what must last from line to line: the section, comment and array
 * states and the element index. A line passes through fixed steps: comments are cut, quoted text
 * is saved, the rest is upper-cased, markers are rewritten, and the key is compared with the
 * bindings. Constants and bindings must be in place before the parse, though the file can add
 * constants of its own.
 */
#include "settings/KeywordReader.h"

#include "settings/KeywordNumbers.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr auto NOT_FOUND = std::string::npos;

bool IsTrailingBlank(char c) {
    return c == '\r' || c == '\n' || c == '\t' || c == ' ' || c == '\a';
}

// The length TrimRight leaves of a text of the given length.
size_t TrimmedLength(const char* text, size_t length) {
    // The cut comes before the trimming, so blanks that end up last because of it are removed too.
    length = std::min<size_t>(length, CKeywordReader::LINE_KEEP_LENGTH);
    while (length > 0 && IsTrailingBlank(text[length - 1]))
        --length;
    return length;
}

void TrimBlanks(std::string& text) {
    text.resize(TrimmedLength(text.data(), text.size()));
}

// Letters only: the file's texts are single-byte texts of any code page.
void UpperCase(std::string& text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
}

void CopyToField(char* field, size_t fieldSize, std::string_view text) {
    // Longer text is cut so that the terminating zero fits; bytes behind the zero keep their old
    // content.
    const size_t length = std::min(text.size(), fieldSize - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

bool Contains(const std::string& line, const std::string& part) {
    return line.find(part) != NOT_FOUND;
}

void CutAt(std::string& line, size_t position) {
    if (position != NOT_FOUND)
        line.resize(position);
}

// The brackets belong to the marker, so "<2PI>" does not count as "<PI>" as well.
struct UnitFactor {
    const char* marker;
    double factor;
};

// In the order the factors are applied.
constexpr UnitFactor UNIT_FACTORS[] = {
    {"<PI>", 3.141592654},
    {"<2PI>", 6.283185308},
    {"<DEG2RAD>", 0.017453292},
    {"<RAD2DEG>", 57.29577951},
};
constexpr int UNIT_COUNT = sizeof UNIT_FACTORS / sizeof UNIT_FACTORS[0];

struct SwitchValue {
    const char* marker;
    char digit;
};

// In the order they are tried.
constexpr SwitchValue SWITCH_VALUES[] = {
    {"<ON>", '1'}, {"<OFF>", '0'}, {"<YES>", '1'}, {"<NO>", '0'}, {"<TRUE>", '1'}, {"<FALSE>", '0'},
};

// "network" becomes "[NETWORK]"; a name that already has a "[" gets no further brackets. Upper
// case is needed because lines are upper-cased before the comparison.
std::string SectionHeader(const char* sectionName) {
    std::string header = sectionName;
    if (!Contains(header, "["))
        header = "[" + header + "]";
    UpperCase(header);
    return header;
}

// The search is for "0X" because ProcessLine has upper-cased the line read from the file. A prefix
// without hexadecimal digits yields nothing, not 0.
std::optional<uint32_t> ReadIntegerValue(const char* text) {
    const char* hex = std::strstr(text, "0X");
    return hex ? ReadHex32(hex + 2) : ReadDecimal32(text);
}

} // namespace

// Constants defined by the file go into the reader's table through m_reader, so they outlast this
// object.
class CKeywordReader::SectionParse {
public:
    SectionParse(CKeywordReader& reader, const char* sectionName)
        : m_reader(reader), m_header(SectionHeader(sectionName)) {}

    // One line as read from the file; false once the parse must stop.
    bool ProcessLine(const char* text);

private:
    enum class Comment { NONE, INSIDE_BLOCK, OPENED_BEHIND_TEXT };
    // "<>" moves CLOSED to OPENED, a bound key on that line moves it to MATCHED, and the end of
    // the line to COLLECTING. The next "<>" closes the array again. OPENED and MATCHED do not
    // outlast the line when it reaches AssignKey.
    enum class Array { CLOSED, OPENED, MATCHED, COLLECTING };

    void CutComments(std::string& line);
    void TakeQuotedText(const std::string& line);
    void RewriteInSection(std::string& line);
    void SubstituteConstant(std::string& line);
    void TakeArrayMarker(std::string& line);
    void TakeElementIndex(std::string& line);
    bool DefinesConstant(const std::string& line);
    void AssignKey(std::string& line);
    void MatchKey(const std::string& key, bool hasEquals, const std::string& value);
    void StoreArrayElement(const std::string& key);
    void Store(const BindingEntry& binding, int64_t index, const char* valueText) const;
    double WithUnitFactors(double value) const;

    CKeywordReader& m_reader;
    const std::string m_header;
    bool m_inSection = false;
    Comment m_comment = Comment::NONE;
    Array m_array = Array::CLOSED;
    // Points into the reader's binding table; set by MatchKey before the state can become
    // COLLECTING, the one state in which it is read.
    const BindingEntry* m_arrayBinding = nullptr;
    int64_t m_nextElement = 0;
    int64_t m_elementIndex = 0;

    // Flags of the current line.
    bool m_hasQuotedText = false;
    // Valid only while m_hasQuotedText is set; the text itself is not cleared between lines.
    std::string m_quotedText;
    bool m_units[UNIT_COUNT] = {};
};

bool CKeywordReader::SectionParse::ProcessLine(const char* text) {
    // Without this reset a line could store the quoted text or apply the unit factors of the line
    // before it. The comment, array and section states carry over on purpose.
    m_hasQuotedText = false;
    std::fill(std::begin(m_units), std::end(m_units), false);
    std::string line(text, TrimmedLength(text, std::strlen(text)));

    // Comments go first so that keys and markers inside them have no effect. A "//" inside quotes
    // is cut as well.
    CutComments(line);
    // Must run before UpperCase, so that quoted text keeps its case.
    TakeQuotedText(line);
    UpperCase(line);
    line.erase(0, line.find_first_not_of(' '));
    if (m_inSection)
        RewriteInSection(line);
    // Runs after the rewriting, so a constant can supply the index: with N defined as "2",
    // "GAIN[<N>] = 5" addresses element 2.
    TakeElementIndex(line);
    // Tested before the header and outside the section too, so constants defined earlier in the
    // file are known once the section starts.
    if (DefinesConstant(line))
        line.clear();
    // The line is emptied so that the header is not taken for a key. Another section's header does
    // not end this one; "[ENDBLOCK]" does, and reading then goes on.
    if (Contains(line, m_header)) {
        m_inSection = true;
        line.clear();
    }
    if (Contains(line, "[ENDBLOCK]")) {
        m_inSection = false;
        line.clear();
    } else if (m_inSection) {
        AssignKey(line);
    }
    // Inside the section AssignKey has already cut the line at "=", so an "[END]" in a value does
    // not stop the parse. "[ENDBLOCK]" does not contain "[END]", because the bracket is part of
    // the text searched for.
    return m_comment != Comment::OPENED_BEHIND_TEXT && !Contains(line, "[END]");
}

// A "*/" behind a "/*" of the same line is cut away with it, so it closes nothing.
void CKeywordReader::SectionParse::CutComments(std::string& line) {
    const size_t open = line.find("/*");
    if (open != NOT_FOUND) {
        line.resize(open);
        m_comment = line.empty() ? Comment::INSIDE_BLOCK : Comment::OPENED_BEHIND_TEXT;
    }
    const size_t close = line.find("*/");
    if (close != NOT_FOUND) {
        line.resize(close);
        m_comment = Comment::NONE;
    }
    CutAt(line, line.find("//"));
    // The emptied line still runs through the later steps, which find nothing in it to assign.
    if (m_comment == Comment::INSIDE_BLOCK)
        line.clear();
}

// The quotes stay in the line.
void CKeywordReader::SectionParse::TakeQuotedText(const std::string& line) {
    const size_t first = line.find('\'');
    if (first == NOT_FOUND)
        return;
    const size_t second = line.find('\'', first + 1);
    if (second == NOT_FOUND)
        return;
    // Two quotes with nothing between them count as quoted text of length zero, which empties a
    // text variable.
    m_quotedText = line.substr(first + 1, std::min<size_t>(second - first - 1, QUOTED_TEXT_LENGTH));
    m_hasQuotedText = true;
}

void CKeywordReader::SectionParse::RewriteInSection(std::string& line) {
    // "+KEY" and "*KEY" become "KEY = 1", "~KEY" becomes "KEY = 0", so that they are assigned like
    // written values.
    if (!line.empty() && (line[0] == '+' || line[0] == '*' || line[0] == '~')) {
        const char* flag = line[0] == '~' ? "0" : "1";
        line = line.substr(1) + " = " + flag;
    }
    // Comes first so that a constant's value may itself contain the markers handled below.
    SubstituteConstant(line);
    // The marker is only noted and stays in the line, since reading a number stops in front of it:
    // "0.5<PI>" reads 0.5 and is later multiplied to about 1.570796.
    for (int unit = 0; unit < UNIT_COUNT; ++unit)
        m_units[unit] = Contains(line, UNIT_FACTORS[unit].marker);
    for (const SwitchValue& value : SWITCH_VALUES) {
        const size_t at = line.find(value.marker);
        if (at != NOT_FOUND) {
            // Whatever follows the marker is dropped: "KEY = <ON> X" becomes "KEY = 1".
            line.resize(at);
            line += value.digit;
        }
    }
    TakeArrayMarker(line);

    const size_t address = line.find("<IP>");
    if (address != NOT_FOUND) {
        line.resize(address);
        const size_t equals = line.find('=');
        if (equals != NOT_FOUND) {
            const uint32_t value = ReadAddress(line.c_str() + equals + 1);
            line.resize(equals + 1);
            line += std::to_string(value);
        }
    }
}

// The first constant of the table that occurs; at most one per line.
void CKeywordReader::SectionParse::SubstituteConstant(std::string& line) {
    // Table order decides: when a name is defined twice, the earlier entry wins.
    for (int n = 0; n < m_reader.m_constantCount; ++n) {
        const ConstantEntry& constant = m_reader.m_constants[n];
        const size_t at = line.find(constant.name);
        if (at == NOT_FOUND)
            continue;
        if (constant.substitution) {
            line.replace(at, std::strlen(constant.name), constant.value);
        } else {
            // A text constant acts as if its value had been quoted on this line, and it replaces
            // text that was quoted there.
            line.resize(at);
            m_quotedText = constant.value;
            m_hasQuotedText = true;
        }
        return;
    }
}

void CKeywordReader::SectionParse::TakeArrayMarker(std::string& line) {
    const size_t at = line.find("<>");
    if (at == NOT_FOUND)
        return;
    line.resize(at);
    // The closing line is emptied, so text in front of its "<>" is not stored as an element.
    if (m_array == Array::COLLECTING) {
        line.clear();
        m_array = Array::CLOSED;
    } else {
        m_array = Array::OPENED;
        m_nextElement = 0;
    }
}

// "[n]" names element n and is blanked out of the key; a "[" without a number
// leaves the previous line's index in force.
void CKeywordReader::SectionParse::TakeElementIndex(std::string& line) {
    const size_t open = line.find('[');
    if (open == NOT_FOUND) {
        m_elementIndex = 0;
        return;
    }
    const std::optional<int64_t> index = ReadIndex(line.c_str() + open + 1);
    if (!index)
        return;
    // No range check here: Store drops an index outside the variable, including a negative one.
    m_elementIndex = *index;
    // Blanks instead of erasing keep the positions in the line; "GAIN[2] = 5" leaves "GAIN" once
    // the key is trimmed.
    const size_t close = line.find(']', open + 1);
    if (close != NOT_FOUND)
        std::fill(line.begin() + static_cast<std::ptrdiff_t>(open),
                  line.begin() + static_cast<std::ptrdiff_t>(close) + 1, ' ');
}

// "@NAME = value", in or outside the section. A numeric value without a
// number defines nothing.
bool CKeywordReader::SectionParse::DefinesConstant(const std::string& line) {
    const size_t equals = line.find('=');
    if (line.empty() || line[0] != '@' || equals == NOT_FOUND)
        return false;
    // The "@" is at position 0, so equals is at least 1 and the length cannot wrap.
    std::string name = line.substr(1, equals - 1);
    TrimBlanks(name);
    if (m_hasQuotedText) {
        m_reader.AppendConstant(name, m_quotedText, false);
    } else if (const std::optional<double> number = ReadReal(line.c_str() + equals + 1)) {
        // Stored as text with the factors already applied: inside the section "90<DEG2RAD>"
        // becomes "1.570796". Outside it the unit flags are not set, so the plain number is
        // stored.
        m_reader.AppendConstant(name, FormatFixed6(WithUnitFactors(*number)), true);
    }
    // True even when nothing was defined, so that the line is not treated as a key.
    return true;
}

void CKeywordReader::SectionParse::AssignKey(std::string& line) {
    const size_t equals = line.find('=');
    const bool hasEquals = equals != NOT_FOUND;
    // Copied before the line is cut down to its key.
    const std::string value = hasEquals ? line.substr(equals + 1) : std::string();
    CutAt(line, equals);
    TrimBlanks(line);

    if (m_array == Array::COLLECTING) {
        // An empty line inside an array does not use up an element.
        if (!line.empty())
            StoreArrayElement(line);
    } else {
        MatchKey(line, hasEquals, value);
    }

    // The change waits until the header line is done, so that the header is not collected as the
    // first element.
    if (m_array == Array::MATCHED)
        m_array = Array::COLLECTING;
    else if (m_array == Array::OPENED)
        m_array = Array::CLOSED; // an array whose key is not bound is skipped
}

// Every binding of that name takes the value; on an array header the last one
// is the array's.
void CKeywordReader::SectionParse::MatchKey(const std::string& key, bool hasEquals,
                                            const std::string& value) {
    for (int n = 0; n < m_reader.m_bindingCount; ++n) {
        const BindingEntry& binding = m_reader.m_bindings[n];
        if (key != binding.name)
            continue;
        // MATCHED is accepted too because an earlier binding in this loop may already have matched
        // the header.
        if (m_array == Array::OPENED || m_array == Array::MATCHED) {
            m_array = Array::MATCHED;
            m_arrayBinding = &binding;
            // An array may start in the middle: "GAIN[3] = <>" fills from element 3 on.
            m_nextElement = m_elementIndex;
        } else if (hasEquals) {
            // A key without "=" assigns nothing.
            Store(binding, m_elementIndex, value.c_str());
        }
    }
}

// A text element line without quoted text is no element.
void CKeywordReader::SectionParse::StoreArrayElement(const std::string& key) {
    if (m_arrayBinding->type == KEYWORD_TEXT && !m_hasQuotedText)
        return;
    Store(*m_arrayBinding, m_nextElement, key.c_str());
    // Advances even when Store dropped the value, so later elements keep their places: lines "1",
    // "x", "3" fill elements 0 and 2.
    ++m_nextElement;
}

// Elements outside the bound variable and values without a number are
// dropped; the element keeps what it held.
void CKeywordReader::SectionParse::Store(const BindingEntry& binding, int64_t index,
                                         const char* valueText) const {
    // Must come before the pointer is formed. An oversized index held at 2^40 still exceeds the
    // int elementCount, so it cannot pass as a valid one.
    if (index < 0 || index >= binding.elementCount)
        return;
    char* element = static_cast<char*>(binding.target) + index * binding.elementWidth;
    switch (binding.type) {
    case KEYWORD_TEXT:
        if (m_hasQuotedText)
            CopyToField(element, TEXT_ELEMENT_SIZE, m_quotedText);
        break;
    case KEYWORD_FLOAT:
        if (const std::optional<double> number = ReadReal(valueText)) {
            const float value = ToFloat(WithUnitFactors(*number));
            std::memcpy(element, &value, sizeof value);
        }
        break;
    case KEYWORD_LONG:
    case KEYWORD_DWORD:
        // Both types share the same 32 bits: "-1" is -1 in a long and 4294967295 in a dword. A
        // fraction is cut, because the scan ends at the point.
        if (const std::optional<uint32_t> bits = ReadIntegerValue(valueText))
            std::memcpy(element, &*bits, sizeof *bits);
        break;
    }
}

double CKeywordReader::SectionParse::WithUnitFactors(double value) const {
    // Several markers on one line multiply together.
    for (int unit = 0; unit < UNIT_COUNT; ++unit)
        if (m_units[unit])
            value *= UNIT_FACTORS[unit].factor;
    return value;
}

void CKeywordReader::Reset() {
    m_constantCount = 0;
    m_bindingCount = 0;
    for (ConstantEntry& constant : m_constants)
        constant.name[0] = '\0';
}

void CKeywordReader::DefineConstant(const char* name, const char* valueText) {
    if (!name || !valueText)
        return;
    std::string upperName = name;
    // The name is normalised to match upper-cased lines; the value is kept as given.
    UpperCase(upperName);
    TrimBlanks(upperName);
    AppendConstant(upperName, valueText, true);
}

void CKeywordReader::BindText(const char* name, char* target, int elementCount) {
    // The target must provide 100 bytes for each of its elementCount elements.
    AppendBinding(name, KEYWORD_TEXT, target, TEXT_ELEMENT_SIZE, elementCount);
}

void CKeywordReader::BindFloat(const char* name, float* target, int elementCount) {
    AppendBinding(name, KEYWORD_FLOAT, target, sizeof *target, elementCount);
}

void CKeywordReader::BindLong(const char* name, int32_t* target, int elementCount) {
    AppendBinding(name, KEYWORD_LONG, target, sizeof *target, elementCount);
}

void CKeywordReader::BindDword(const char* name, uint32_t* target, int elementCount) {
    // As with the other bindings, the pointer is kept, so the variable must live until the last
    // parse before the next Reset.
    AppendBinding(name, KEYWORD_DWORD, target, sizeof *target, elementCount);
}

// Takes over the file: it is closed even when the section name is null, and the caller must not
// use it afterwards.
void CKeywordReader::ParseSection(FILE* file, const char* sectionName) {
    if (!file)
        return;
    if (sectionName) {
        SectionParse parse(*this, sectionName);
        char line[LINE_READ_LENGTH + 1];
        while (std::fgets(line, sizeof line, file) && parse.ProcessLine(line)) {
        }
    }
    std::fclose(file);
}

void CKeywordReader::TrimRight(char* text) {
    if (!text)
        return;
    // The bounded count reads at most 119 characters, so the terminator lands no further than
    // index 119.
    size_t length = 0;
    while (length < LINE_KEEP_LENGTH && text[length])
        ++length;
    text[TrimmedLength(text, length)] = '\0';
}

void CKeywordReader::AppendConstant(std::string_view name, std::string_view value,
                                    bool substitution) {
    if (m_constantCount >= MAX_CONSTANTS)
        return;
    ConstantEntry& constant = m_constants[m_constantCount++];
    // The name is cut to 77 characters before framing, so that the closing ">" is kept: 77 plus
    // two brackets and the zero fill the 80 bytes.
    const std::string framed = "<" + std::string(name.substr(0, CONSTANT_FIELD_SIZE - 3)) + ">";
    CopyToField(constant.name, sizeof constant.name, framed);
    CopyToField(constant.value, CONSTANT_VALUE_LENGTH + 1, value);
    constant.substitution = substitution;
}

void CKeywordReader::AppendBinding(const char* name, KeywordType type, void* target,
                                   int elementWidth, int elementCount) {
    if (!name || !target || elementCount < 1 || m_bindingCount >= MAX_BINDINGS)
        return;
    BindingEntry& binding = m_bindings[m_bindingCount++];
    std::string upperName = name;
    // The name is not trimmed here, whereas keys from the file are, so a name bound with a
    // trailing blank finds no match.
    UpperCase(upperName);
    binding.type = type;
    CopyToField(binding.name, sizeof binding.name, upperName);
    binding.target = target;
    binding.elementWidth = static_cast<uint16_t>(elementWidth);
    binding.elementCount = elementCount;
}
