#pragma once
#include <QMainWindow>

class QMdiArea;
struct Context;

// The main frame: a document area holding the main screen and the other
// child windows. Each time it becomes active it brings the main screen back
// (loading it again when it was closed) at the top left. Its status bar
// shows the notices that ask nothing, such as which printer took a print.
class FRMMAIN : public QMainWindow
{
    Q_OBJECT
public:
    explicit FRMMAIN(Context &context);
    ~FRMMAIN() override;
    QMdiArea *documentArea() const { return m_area; }

    // The frame's load: shows the main screen.
    void load();

protected:
    void changeEvent(QEvent *event) override;

private:
    void bringBackMainScreen();
    void showNotice(const QString &text);

    Context &m_context;
    QMdiArea *m_area;
};
