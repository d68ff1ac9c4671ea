#pragma once
// The MQTT topics of a gateway and its boards:
//   PREFIX/GATEWAY/status               "online", retained; "offline" as its will
//   PREFIX/GATEWAY/boards/NAME          live values, JSON
//   PREFIX/GATEWAY/boards/NAME/link     "up" or "down", retained
// Names are one topic level each, and plain enough for a label too.

#include <string>

// Throws BadValue unless `name` is letters, digits and ". _ - :", starting
// with a letter or digit, at most 64 characters.
void CheckTopicLevel(const std::string& name);
// Levels as above, separated by '/'.
void CheckTopicPrefix(const std::string& prefix);

std::string GatewayStatusTopic(const std::string& prefix, const std::string& gateway);
std::string BoardTopic(const std::string& prefix, const std::string& gateway,
                       const std::string& board);
std::string BoardLinkTopic(const std::string& prefix, const std::string& gateway,
                           const std::string& board);
