#include "app/CommandLine.h"
#include "app/EncoderConfigApp.h"
#include "platform/ui/FontConfigurationReader.h"
#include "process/SettingsCalls.h"
#include "res/BuildInfo.h"

#include <QApplication>

#include <clocale>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    CommandLine commandLine =
        ParseCommandLine({argv, argv + argc}, ProcessConfigFolderVariables(), std::cout, std::cerr);
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    if (!commandLine.settingsFile.empty())
        UseSettingsFile(commandLine.settingsFile, commandLine.makeSettingsFolder);

    std::vector<char*> toolkitArguments;
    for (std::string& argument : commandLine.toolkitArguments)
        toolkitArguments.push_back(argument.data());
    int toolkitCount = static_cast<int>(toolkitArguments.size());
    toolkitArguments.push_back(nullptr);
    // The user's locale, which the application object adopts too, taken
    // before the font configuration is read in it on another thread.
    std::setlocale(LC_ALL, "");
    std::jthread fontConfiguration = ReadFontConfigurationAhead();
    QApplication application(toolkitCount, toolkitArguments.data());
    fontConfiguration.join();
    if (toolkitCount > 1)
        return ReportUnknownArgument(toolkitArguments[1], std::cerr);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ZAVK_DESKTOP_ID));

    // Numbers in boxes, the table and the settings file are read and written
    // the C way whatever the user's locale; Qt has just adopted that locale.
    std::setlocale(LC_NUMERIC, "C");
    theApp.InitInstance();
    return 0;
}
