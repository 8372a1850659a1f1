// The message boxes and the standard error box: Japanese texts, whole captions, the right owner.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <cerrno>
#include <new>
#include <stdexcept>
#include <system_error>

#include "platform/Application.h"
#include "platform/FileError.h"
#include "platform/Modal.h"
#include "support/QStringPrinter.h"

namespace platform {
namespace {

using ::testing::ElementsAre;

TEST(ErrorBox, SaysWhatFailedInJapaneseAndNoSystemText) {
    SetApplicationTitle(QStringLiteral("Quorin Vestra"));
    const struct {
        std::function<void()> handler;
        QString text;
    } cases[] = {
        {[] {
             throw TFileError(std::error_code(ENOSPC, std::generic_category()), TFileAction::Save,
                              "/data/単語.ktg");
         },
         QStringLiteral("「/data/単語.ktg」に保存できません。\nディスクがいっぱいです。")},
        // A name that is not UTF-8 still shows, and the cause is the true one.
        {[] {
             throw TFileError(std::error_code(EACCES, std::generic_category()), TFileAction::Open,
                              "/data/\xB6.ktg");
         },
         QStringLiteral("「/data/\uFFFD.ktg」を開けません。\nアクセスする権限がありません。")},
        {[] { throw std::system_error(std::error_code(EROFS, std::generic_category()), "x"); },
         QStringLiteral("読み取り専用の場所なので書き込めません。")},
        {[] { throw std::runtime_error("iconv cannot convert"); },
         QStringLiteral("予期しないエラーが発生しました。")},
        {[] { throw std::bad_alloc(); }, QStringLiteral("メモリが足りません。")},
        {[] { throw 1; }, QStringLiteral("予期しないエラーが発生しました。")},
    };
    for (const auto& c : cases) {
        const TMessageBoxRecorder messages;
        RunGuarded(c.handler);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, c.text);
        EXPECT_EQ(messages.messages[0].caption, QStringLiteral("Quorin Vestra"));
        EXPECT_EQ(messages.messages[0].icon, TMsgIcon::Stop);
    }
}

// A handler connected through ConnectHandler: what it throws is shown and stays out of Qt's
// frames (click() emits the signal directly, with no event delivery around it), and the
// window keeps working.
TEST(ErrorBox, AThrowingHandlerShowsTheBoxAndTheProgramGoesOn) {
    struct TForm : QWidget {
        void SaveClick() {
            ++saves;
            throw std::system_error(std::error_code(EROFS, std::generic_category()), "save");
        }
        int saves = 0;
    } form;
    auto* save = new QPushButton(&form);
    auto* other = new QPushButton(&form);
    auto* action = new QAction(&form);
    int others = 0;
    ConnectHandler(save, &QPushButton::clicked, &form, &TForm::SaveClick);
    ConnectHandler(action, &QAction::triggered, &form, &TForm::SaveClick);
    ConnectHandler(other, &QPushButton::clicked, &form, [&] { ++others; });
    const TMessageBoxRecorder messages;
    EXPECT_NO_THROW(save->click());
    EXPECT_NO_THROW(action->trigger());
    EXPECT_NO_THROW(save->click());
    other->click();
    EXPECT_EQ(form.saves, 3);
    EXPECT_EQ(others, 1);
    ASSERT_EQ(messages.messages.size(), 3u);
    EXPECT_EQ(messages.messages[0].text,
              QStringLiteral("読み取り専用の場所なので書き込めません。"));
}

TEST(MessageBox, IsWideEnoughForItsCaptionAndShowsTextAsItIs) {
    for (const QString& caption : {QStringLiteral("10進で保存"), QStringLiteral("出題(韓->日)"),
                                   QStringLiteral("メルマガコード貼り付け")}) {
        const auto box = MakeMessageBox(QStringLiteral("<b>保存しました</b>"), caption,
                                        TMsgButtons::Ok, TMsgIcon::Information);
        QFont bold = box->font();
        bold.setBold(true);
        box->adjustSize();
        EXPECT_GE(box->width(), QFontMetrics(bold).horizontalAdvance(caption) + 100)
            << caption.toStdString();
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
    }
}

TEST(MessageBox, BelongsToTheWindowThatAsks) {
    QWidget asking;
    asking.show();
    QApplication::setActiveWindow(&asking);
    const auto box = MakeMessageBox(QStringLiteral("x"), QStringLiteral("学習"), TMsgButtons::YesNo,
                                    TMsgIcon::Stop);
    EXPECT_EQ(box->parentWidget(), &asking);
}

TEST(Windows, OneOpeningWhileAWindowStaysOnTopStaysOnTopToo) {
    QWidget keyboard;
    keyboard.setWindowFlag(Qt::WindowStaysOnTopHint);
    QDialog dialog;
    StayAboveOnTopWindows(dialog);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);  // the keyboard is hidden
    keyboard.show();
    StayAboveOnTopWindows(dialog);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    keyboard.hide();
    StayAboveOnTopWindows(dialog);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST(Windows, TheRestOfADoubleClickThatClosedAWindowIsIgnored) {
    QWidget window;
    auto* under = new QPushButton(QStringLiteral("under"), &window);
    auto* beside = new QPushButton(QStringLiteral("beside"), &window);
    under->setGeometry(0, 0, 80, 30);
    beside->setGeometry(100, 0, 80, 30);
    window.show();
    int underClicks = 0;
    int besideClicks = 0;
    QObject::connect(under, &QPushButton::clicked, [&] { ++underClicks; });
    QObject::connect(beside, &QPushButton::clicked, [&] { ++besideClicks; });
    const QPoint centre(40, 15);

    QCursor::setPos(under->mapToGlobal(centre));
    IgnoreRestOfDoubleClick();
    QTest::mouseClick(under, Qt::LeftButton, {}, centre);
    EXPECT_EQ(underClicks, 0);
    QTest::mouseClick(under, Qt::LeftButton, {}, centre);  // a click of its own
    EXPECT_EQ(underClicks, 1);
    // A click elsewhere is no part of the double-click.
    IgnoreRestOfDoubleClick();
    QTest::mouseClick(beside, Qt::LeftButton, {}, centre);
    EXPECT_EQ(besideClicks, 1);
}

}  // namespace
}  // namespace platform
