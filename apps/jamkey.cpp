// jamkey: the stand-alone Hangul on-screen keyboard.
#include "keyboard/DesktopTies.h"
#include "keyboard/Fkeybord.h"
#include "keyboard/Fptndlg.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
    platform::TApplication application(argc, argv);
    int result = 1;
    platform::RunGuarded([&] {
        platform::SetApplicationTitle(QStringLiteral("Zelpaキーボード"));
        zelpa::TfrmKeyboard frmKeyboard("jamkey.dat");
        // jamkey marks its settings as initialised once they have been loaded.
        if (frmKeyboard.Settings.InitFlag == 0)
            frmKeyboard.Settings.InitFlag = 1;
        zelpa::TfrmPattern frmPattern;
        frmKeyboard.Borrow({frmPattern});
        zelpa::StartJamkeyDesktopTies(*frmKeyboard.IER1, *frmKeyboard.U1,
                                      frmKeyboard.SettingsFileFound);
        frmKeyboard.show();
        result = application.exec();
    });
    return result;
}
