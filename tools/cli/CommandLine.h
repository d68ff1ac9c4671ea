#pragma once
// The command-line programs' use of CLI11: options whose values are read by
// our own rules, and one line in our words for whatever is wrong.

#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <vector>

// An option that takes one value, handed to `take` as the command line is
// read, in its order; each repetition is another call. `take` throws
// BadValue for a value that does not fit: "option NAME: <its message>".
CLI::Option* AddValueOption(CLI::App& app, const std::string& name,
                            std::function<void(const std::string&)> take,
                            const std::string& description, const std::string& valueName);

// Takes unknown options and stray words in, so that ParseArguments can name
// them; call on the program and each command before adding options.
void CollectStrayArguments(CLI::App& app);

// Reads the arguments (without the program name) into `app`. Empty when all
// is right, else one line saying what is wrong: "unknown option '--x'",
// "unexpected argument 'x'", "option --port needs a value", or a BadValue's.
std::string ParseArguments(CLI::App& app, const std::vector<std::string>& arguments);
