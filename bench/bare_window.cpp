// The start-up baselines for sorvel: the least a Qt Widgets program does to show a window of the
// menu's size and caption, and (built as bare_buttons) the same window showing the menu's
// Japanese buttons, so the cost of Japanese text is in the baseline too. bench/startup.sh
// measures them and sorvel from exec to the mapped window.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vestra"));
    window.setFixedSize(349, 363);
#ifdef ZELPA_BARE_BUTTONS
    const char* const captions[] = {"教材選択",       "基本学習", "韓国語->日本語",
                                    "日本語->韓国語", "ヘルプ",   "メルマガコード入力",
                                    "閉じる",         "成績"};
    int row = 0;
    for (const char* caption : captions) {
        auto* button = new QPushButton(QString::fromUtf8(caption), &window);
        button->setGeometry(row < 7 ? 16 : 212, 84 + (row < 7 ? row : 6) * 39, 121, 25);
        ++row;
    }
#endif
    window.show();
    return application.exec();
}
