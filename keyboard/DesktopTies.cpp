/*
 * Keeps the keyboard window's toolbar and uninstall menu entries in step with two registry keys,
 * and opens the home page. The toolbar button's state is read from the registry each time it is
 * needed, while U1's mode lives in the QAction's data, written by SetMode and read by Tag.
 * StartJamkeyDesktopTies runs once after the settings load; ToggleToolbarButton and
 * PrepareUninstall handle the two clicks, and each leaves its entry captioned for the next click.
 */
#include "keyboard/DesktopTies.h"

#include <QAction>
#include <QString>
#include <array>
#include <utility>

#include "platform/Modal.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

namespace zelpa {
namespace {
const QString kToolbarKey = QStringLiteral(
    "\\Software\\Microsoft\\Internet Explorer\\Extensions\\"
    "{5b7e2a10-93c4-4d1e-a6f2-0c8d417e9b35}\\");
const QString kPathKey = QStringLiteral("\\Software\\nubaro\\jamkey\\");
const QString kPathValue = QStringLiteral("path");
const QString kVisibleValue = QStringLiteral("Default Visible");

const QString kAddCaption = QStringLiteral("IEへの登録(&R)");
const QString kRemoveCaption = QStringLiteral("IEのツールバーから削除(&R)");

// The shipped icons and the program's full path as registry values: a folder whose name is not
// UTF-8 keeps its bytes.
QString DataFile(const char* name) {
    // The file name is appended to the folder text with no separator added.
    return platform::PathText(platform::DataFolder()) + QString::fromUtf8(name);
}

QString ProgramPath() {
    return platform::PathText(platform::ProgramPath());
}

void Inform(const QString& text, const QString& caption) {
    platform::MessageBox(text, caption, platform::TMsgButtons::Ok, platform::TMsgIcon::Information);
}

void SetMode(QAction& U1, const QString& caption, int tag) {
    U1.setText(caption);
    U1.setData(tag);
}
}  // namespace

int Tag(const QAction& entry) {
    // A QVariant that was never set converts to 0, so an entry SetMode has not touched is in mode
    // 0.
    return entry.data().toInt();
}

bool ToolbarButtonRegistered() {
    // A missing value, or any other text, counts as not registered.
    return platform::ReadRegString(kToolbarKey, kVisibleValue) == QLatin1StringView("Yes");
}

void ToggleToolbarButton(QAction& IER1) {
    if (ToolbarButtonRegistered()) {
        // Deleting the whole key removes all six values written below together.
        platform::DeleteRegKey(kToolbarKey);
        Inform(QStringLiteral("Internet Explorerのツールバーから削除しました。"),
               QStringLiteral("IEから削除"));
        IER1.setText(kAddCaption);
        return;
    }
    // Written in this order: the button shows once "Exec" names what it starts.
    const std::array<std::pair<QString, QString>, 6> values{{
        {kVisibleValue, QStringLiteral("Yes")},
        {QStringLiteral("ButtonText"), QStringLiteral("Zelpaキーボード")},
        {QStringLiteral("CLSID"), QStringLiteral("{1FBA04EE-3024-11d2-8F1F-0000F87ABD16}")},
        {QStringLiteral("Icon"), DataFile("ripso.ico")},
        {QStringLiteral("HotIcon"), DataFile("ripso2.ico")},
        {QStringLiteral("Exec"), ProgramPath()},
    }};
    for (const auto& [name, content] : values)
        platform::WriteRegString(kToolbarKey, name, content);
    Inform(QStringLiteral("Internet Explorerのツールバーに登録しました。"),
           QStringLiteral("IEに登録"));
    IER1.setText(kRemoveCaption);
}

void RegisterInstallPath(QAction& U1, bool doRegister) {
    // An empty path value counts as not recorded.
    const bool recorded = !platform::ReadRegString(kPathKey, kPathValue).isEmpty();
    // A recorded path stays as it is, even when it names another place.
    if (recorded && !doRegister) {
        platform::DeleteRegKey(kPathKey);
        SetMode(U1, QStringLiteral("ﾚｼﾞｽﾄﾘ登録(&U)"), 1);
    } else if (!recorded && doRegister) {
        platform::WriteRegString(kPathKey, kPathValue, ProgramPath());
        SetMode(U1, QStringLiteral("ｱﾝｲﾝｽﾄｰﾙ準備(&U)"), 0);
    }
}

void PrepareUninstall(QAction& U1) {
    // The message is the same whether or not the registry changed.
    if (Tag(U1) == 1) {
        RegisterInstallPath(U1, true);
        Inform(QStringLiteral("ﾚｼﾞｽﾄﾘに登録しなおしました。"), QStringLiteral("ﾚｼﾞｽﾄﾘ登録"));
    } else {
        RegisterInstallPath(U1, false);
        Inform(QStringLiteral("ｱﾝｲﾝｽﾄｰﾙの準備が出来ました。\n"
                              "このプログラムを終了してフォルダごと削除してください。"),
               QStringLiteral("ｱﾝｲﾝｽﾄｰﾙの準備"));
    }
}

void OpenHomePage() {
    platform::OpenProgramFile("info.html");
}

void StartJamkeyDesktopTies(QAction& IER1, QAction& U1, bool settingsFileFound) {
    // Either way U1 ends in mode 0: a fresh path sets it, and a recorded one leaves the Tag unset,
    // which reads as 0.
    RegisterInstallPath(U1, true);
    if (ToolbarButtonRegistered()) {
        IER1.setText(kRemoveCaption);
        return;
    }
    // Only a first run asks; a refusal, or any later run, leaves the entry offering to add the
    // button.
    if (!settingsFileFound &&
        platform::MessageBox(QStringLiteral("IEのツールバーに登録しますか？"),
                             QStringLiteral("ツールバー登録"), platform::TMsgButtons::YesNo,
                             platform::TMsgIcon::Information) == platform::mrYes) {
        ToggleToolbarButton(IER1);
        return;
    }
    IER1.setText(kAddCaption);
}

}  // namespace zelpa
