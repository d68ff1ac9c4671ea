#pragma once
// vexo-quad serve, the plant's gateway: polls every board on watch's ticks
// and publishes what it sees as metrics over HTTP and live values over MQTT.
// It only reads: nothing from the network reaches a board. Serve.cpp where
// its libraries were found, ServeNotBuilt.cpp elsewhere.

#include "tools/vexo-quad/QuadOptions.h"

#include <string>

int RunServe(const QuadOptions& options, const std::string& program);
