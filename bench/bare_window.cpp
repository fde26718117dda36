// The floor of the start-up benchmark: a Qt Widgets program showing one
// window with a line of text, and nothing else.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Pathology Laboratory System"));
    window.resize(400, 200);
    window.show();
    return app.exec();
}
