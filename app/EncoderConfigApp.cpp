#include "app/EncoderConfigApp.h"

#include "platform/net/SocketLibrary.h"
#include "platform/ui/MessageBox.h"
#include "res/Resources.h"
#include "window/EncoderConfigDlg.h"

#include <QApplication>
#include <QIcon>

CZAVK_Encoder_ConfigApp theApp;

CZAVK_Encoder_ConfigApp::CZAVK_Encoder_ConfigApp() = default;
CZAVK_Encoder_ConfigApp::~CZAVK_Encoder_ConfigApp() = default;

bool CZAVK_Encoder_ConfigApp::AfxSocketInit() {
    return SocketLibraryStartup();
}

bool CZAVK_Encoder_ConfigApp::InitInstance() {
    QApplication::setApplicationVersion(QString::fromLatin1(FILE_VERSION));
    QApplication::setWindowIcon(ApplicationIcon());
    if (!AfxSocketInit()) {
        ShowMessageBox(nullptr, QString::fromLatin1(LoadResourceString(IDP_SOCKETS_INIT_FAILED)));
        return false;
    }
    {
        CZAVK_Encoder_ConfigDlg dialog;
        m_pMainWnd = &dialog;
        dialog.DoModal();
        m_pMainWnd = nullptr;
    }
    SocketLibraryCleanup();
    return false;
}
