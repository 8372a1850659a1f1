// The start-up baseline for sorvel: the least a Qt Widgets program does to show a window of the
// menu's size and caption. bench/startup.sh measures both from exec to the mapped window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vestra"));
    window.setFixedSize(349, 363);
    window.show();
    return application.exec();
}
