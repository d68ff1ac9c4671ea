#pragma once
// The application object: starts the socket layer, runs the main window
// modally, and ends when it closes.

class CZAVK_Encoder_ConfigDlg;

class CZAVK_Encoder_ConfigApp {
public:
    CZAVK_Encoder_ConfigApp();
    virtual ~CZAVK_Encoder_ConfigApp();

    // Always false: the process ends when it returns.
    virtual bool InitInstance();

    CZAVK_Encoder_ConfigDlg* m_pMainWnd = nullptr;

protected:
    virtual bool AfxSocketInit();
};

extern CZAVK_Encoder_ConfigApp theApp;
