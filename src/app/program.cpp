#include "app/program.h"

#include "app/frmcheck.h"
#include "app/frmi.h"
#include "app/frmlogin.h"
#include "app/frmmain.h"
#include "app/window_registry.h"
#include "ui/window_directory.h"

Program::Program(const QString &dataFolder, MessageService &messages) : m_app(dataFolder, messages)
{
    registerWindows(m_app.windows());
}

Program::~Program() = default;

bool Program::start()
{
    return FRMCHECK::load(m_app, [this] {
        m_login = std::make_unique<frmlogin>(m_app.context());
        QObject::connect(m_login.get(), &frmlogin::loggedIn, [this] { showMainFrame(); });
        m_login->open();
    });
}

void Program::showMainFrame()
{
    m_frame = std::make_unique<FRMMAIN>(m_app.context());
    m_frame->showMaximized();
    m_frame->load();
    if (auto *screen = qobject_cast<FRMI *>(m_app.windows().existing(QStringLiteral("FRMI"))))
        QObject::connect(screen, &FRMI::quitProgram, m_frame.get(), &QWidget::close);
}
