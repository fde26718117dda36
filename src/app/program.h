#pragma once
#include "app/application.h"

#include <memory>

class FRMMAIN;
class frmlogin;

// The running program: start-up, then the login, then the main frame with
// the main screen.
class Program
{
public:
    Program(const QString &dataFolder, MessageService &messages);
    ~Program();

    // False when the program cannot start; the person has been told why.
    bool start();

    Application &app() { return m_app; }
    frmlogin *login() const { return m_login.get(); }
    FRMMAIN *frame() const { return m_frame.get(); }

private:
    void showMainFrame();

    Application m_app;
    std::unique_ptr<FRMMAIN> m_frame;
    std::unique_ptr<frmlogin> m_login;
};
