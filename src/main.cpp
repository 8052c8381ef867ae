#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NOVRA"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("NOVRA"));
    window.show();
    return app.exec();
}
