#pragma once
#include "app/application.h"

#include <memory>

class FRMMAIN;
class KeyPacing;
class frmlogin;
class QObject;

// The running program: start-up, then the login, then the main frame with
// the main screen. It ends when the login is cancelled or closed, and when
// the main frame is closed and no other window of the program is left
// showing, so no process lingers without a window.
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
    // True once the program has ended (its event loop, when running, is left).
    bool ended() const { return m_ended; }

private:
    void showMainFrame();
    void loginLeft();
    void endWhenNothingShows();
    void end();

    // The display's keys, taken one at a time, for the program's whole life.
    std::unique_ptr<KeyPacing> m_keyPacing;
    Application m_app;
    std::unique_ptr<FRMMAIN> m_frame;
    std::unique_ptr<frmlogin> m_login;
    std::unique_ptr<QObject> m_windowWatch;
    bool m_loggedIn = false;
    bool m_ended = false;
};
