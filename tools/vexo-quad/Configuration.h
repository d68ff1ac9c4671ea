#pragma once
// The command records vexo-quad sends, from the loaded settings file: the
// one every poll starts from, and the configuration that send-config orders.

#include "tools/vexo-quad/BoardTargets.h"
#include "tools/vexo-quad/QuadOptions.h"
#include "wire/Datagrams.h"

#include <string>

// As the window's record is after start-up: the file's encoder types and
// limits, everything else 0.
CommandDatagram StartingCommand(const LoadedSettings& loaded);

// Fills the configuration fields as the window's "Send Config" fills them
// from its boxes just after start-up (the file's DEF_ set, its two times,
// types and limits), then takes the changes on top. The times are held to
// the ranges of the window's save.
void FillConfiguration(CommandDatagram& command, const Settings& settings,
                       const ConfigChanges& changes);

// What send-config shows before it asks.
std::string ConfigurationPreview(const CommandDatagram& command, const std::string& boardLabel);
