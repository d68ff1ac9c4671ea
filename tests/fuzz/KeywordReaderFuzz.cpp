// The keyword reader over any file text, with the settings file's constants
// and keys bound to variables of their own, each exactly as large as the
// settings it stands for: a write beyond one is a finding of the address
// sanitizer. The input's first line names the section to read.

#include "settings/KeywordReader.h"
#include "settings/SettingsKeys.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int ARRAY_SIZE = 8;

struct OwnNetworkSet {
    std::unique_ptr<uint32_t> boardId = std::make_unique<uint32_t>();
    std::unique_ptr<char[]> ipAddress = std::make_unique<char[]>(SETTING_TEXT_SIZE);
    std::unique_ptr<char[]> netMask = std::make_unique<char[]>(SETTING_TEXT_SIZE);
    std::unique_ptr<char[]> gateway = std::make_unique<char[]>(SETTING_TEXT_SIZE);
    std::unique_ptr<char[]> hostIp = std::make_unique<char[]>(SETTING_TEXT_SIZE);
    std::unique_ptr<int32_t> port = std::make_unique<int32_t>();

    NetworkSetTargets Targets() const {
        return {boardId.get(), ipAddress.get(), netMask.get(),
                gateway.get(), hostIp.get(),    port.get()};
    }
    // The reader keeps every text it stores terminated within its field.
    void CheckTexts() const {
        for (const char* text : {ipAddress.get(), netMask.get(), gateway.get(), hostIp.get()})
            if (strnlen(text, SETTING_TEXT_SIZE) == SETTING_TEXT_SIZE)
                std::abort();
    }
};

struct OwnSettings {
    std::unique_ptr<int32_t[]> encoderMin = std::make_unique<int32_t[]>(ARRAY_SIZE);
    std::unique_ptr<int32_t[]> encoderMax = std::make_unique<int32_t[]>(ARRAY_SIZE);
    std::unique_ptr<int32_t[]> encoderType = std::make_unique<int32_t[]>(ARRAY_SIZE);
    OwnNetworkSet def;
    OwnNetworkSet alt;
    std::unique_ptr<float> sendTime = std::make_unique<float>();
    std::unique_ptr<float> receiveTime = std::make_unique<float>();

    SettingsTargets Targets() const {
        return {encoderMin.get(), encoderMax.get(), encoderType.get(), def.Targets(),
                alt.Targets(),    sendTime.get(),   receiveTime.get()};
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CKeywordReader reader;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = input.find('\n');
    const std::string section = input.substr(0, lineEnd);
    std::string text = lineEnd == std::string::npos ? std::string() : input.substr(lineEnd + 1);

    const OwnSettings own;
    reader.Reset();
    DefineSettingsConstants(reader);
    BindMinMaxKeys(reader, own.Targets());
    BindNetworkKeys(reader, own.Targets());
    // An empty text has no stream in memory; the reader takes a missing file too.
    reader.ParseSection(text.empty() ? nullptr : fmemopen(text.data(), text.size(), "r"),
                        section.c_str());
    own.def.CheckTexts();
    own.alt.CheckTexts();
    return 0;
}
