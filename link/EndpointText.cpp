#include "link/EndpointText.h"

#include "wire/Ipv4Text.h"

std::string EndpointText(Ipv4Endpoint endpoint) {
    return DottedText(endpoint.address) + ":" + std::to_string(endpoint.port);
}
