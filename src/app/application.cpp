/*
 * Wires the members together; the windows get the context's address once it is built.
 */
#include "app/application.h"

Application::Application(const QString &dataFolder, MessageService &messages)
    : m_databases(dataFolder, m_settings), m_messages(messages),
      m_context{m_settings, m_session, m_databases, m_messages, m_windows, m_printers}
{
    m_windows.setContext(&m_context);
}
