#include "app/EncoderConfigApp.h"

#include <QApplication>

#include <clocale>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Numbers in boxes, the table and the settings file are read and written
    // the C way whatever the user's locale; Qt has just adopted that locale.
    std::setlocale(LC_NUMERIC, "C");
    theApp.InitInstance();
    return 0;
}
